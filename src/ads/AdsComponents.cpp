/*
 * Registers the seven component classes of the ads folder with the registry it is given, so that
 * one call covers them all.
 */
#include "ads/AdsComponents.h"

#include "ads/AppOpenAds.h"
#include "ads/GDPRScript.h"
#include "ads/GameStartup.h"
#include "ads/InterstitialAds.h"
#include "ads/LaunchAds.h"
#include "ads/RequestPermissionScript.h"
#include "ads/RewardVideoAds.h"

namespace pf {

void RegisterAdsComponents(ComponentRegistry& r) {
  r.Add<InterstitialAds>();
  r.Add<RewardVideoAds>();
  r.Add<LaunchAds>();
  r.Add<AppOpenAds>();
  r.Add<GDPRScript>();
  r.Add<RequestPermissionScript>();
  r.Add<GameStartup>();
}

}  // namespace pf
