#include "ads/LaunchAds.h"

#include "core/PrefKeys.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace pf {

void LaunchAds::Awake() {
  if (instance.valid() && instance.get() != this) {
    scene::Destroy(gameObject());
    return;
  }
  instance = RefTo(this);
  scene::DontDestroyOnLoad(gameObject());
  // Start values of the launch switches and of the privacy gate, for a first run.
  prefs::WriteDefault(prefs::kLaunchAdStatusInRemoteConfig);
  prefs::WriteDefault(prefs::kLaunchAdTimeoutInRemoteConfig);
  prefs::WriteDefault(prefs::kPrivacyPolicy);
  ads::Initialize([](const ads::InitializationStatus&) {});
}

void LaunchAds::Start() {
  Ref<LaunchAds> self = RefTo(this);
  appState_ = ads::SubscribeAppState([self](ads::AppState state) {
    if (LaunchAds* launch = self.get()) launch->OnAppStateChanged(state);
  });
  for (ObjectHandle slot : {AppOpen, Interstitial, Reward})
    if (GameObject* o = slot.get()) o->SetActive(true);
}

void LaunchAds::OnDestroy() {
  if (appState_) ads::UnsubscribeAppState(appState_);
  appState_ = 0;
}

void LaunchAds::OnAppStateChanged(ads::AppState state) {
  const bool foreground = state == ads::AppState::kForeground;
  log::Info(std::string("App State is ") + (foreground ? "Foreground" : "Background"));
  currentAppState = foreground ? Foreground : Background;
}

Routine LaunchAds::CheckInternetConnection(std::function<void(bool)> action) {
  if (Device().reachability != NetworkReachability::kNotReachable) {
    action(true);
    co_return;
  }
  co_await wait::NextFrame();
  action(false);
}

}  // namespace pf
