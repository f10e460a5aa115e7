#include "ads/AdsComponents.h"

#include "ads/InterstitialAds.h"
#include "ads/RewardVideoAds.h"

namespace pf {

void RegisterAdsComponents(ComponentRegistry& r) {
  r.Add<InterstitialAds>();
  r.Add<RewardVideoAds>();
}

}  // namespace pf
