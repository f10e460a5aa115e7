#include "menu/PrivacyPolicy.h"

#include "ads/LaunchAds.h"
#include "core/PrefKeys.h"
#include "core/SceneObjects.h"
#include "platform/Log.h"
#include "platform/Singleton.h"
#include "platform/Url.h"

namespace pf {

void PrivacyPolicy::Awake() {
  KeepFirstInstance(instance, this);
}

void PrivacyPolicy::Start() {
  if (prefs::GetInt(prefs::kPrivacyPolicy) != 1) return;  // the panel waits for the player
  log::Info("inside Start in privacy policy");
  StartLaunchSequence();
}

void PrivacyPolicy::playButton() {
  prefs::SetInt(prefs::kPrivacyPolicy, 1);
  StartLaunchSequence();
}

void PrivacyPolicy::StartLaunchSequence() {
  objects::SetShown(privacypolicy, false);
  LaunchAds* launch = LaunchAds::instance.get();
  // The loading panel covers a flow still to run, not one the first frame has already ended.
  if (!launch || !launch->released()) objects::SetShown(loadingPnl, true);
  if (launch) launch->ShowLaunchAd();
}

void PrivacyPolicy::OpenTermsAndPolicy(int n) {
  OpenUrl(n == 1 ? termsUrl : privacyUrl);
}

}  // namespace pf
