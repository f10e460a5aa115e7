#pragma once
// LaunchAds: the launch slot. For now it carries what the other slots read of it: the singleton
// kept across scene loads, the app state the ads SDK's notifications keep current, and the
// internet check the rewarded slot runs, and the release of the other slots: the objects carrying
// them (`AppOpen`, `Interstitial`, `Reward`) start inactive and are activated at the first frame.
// The launch interstitial, its countdown and the loading screen in front of that release come
// with the start-up work.
// Owns: `currentAppState`, the app-state subscription. Callbacks: Awake (singleton, ads SDK
// initialised), Start (subscribes to the app-state notifications, releases the slots),
// OnDestroy (unsubscribes).
#include <functional>

#include "platform/Ads.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Routine.h"

namespace pf {

class LaunchAds : public Component {
  PF_COMPONENT(LaunchAds)
 public:
  enum CurrentAppState { Foreground = 0, Background = 1 };

  static inline Ref<LaunchAds> instance;

  int currentAppState = Foreground;
  // The launch interstitial (none until one loads; kept, destroyed, after the release).
  ads::AdHandle interstitial;
  ObjectHandle AppOpen;
  ObjectHandle Interstitial;
  ObjectHandle Reward;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void OnAppStateChanged(ads::AppState state);
  // Calls action(true) when the device reports network reachability, action(false) otherwise.
  Routine CheckInternetConnection(std::function<void(bool)> action);
  // Nothing is shown on this platform.
  void MakeToast(const std::string& toast, int length) {
    (void)toast;
    (void)length;
  }

  static void Describe(TypeBuilder<LaunchAds>& t) {
    t.Field("currentAppState", &LaunchAds::currentAppState)
        .Field("AppOpen", &LaunchAds::AppOpen)
        .Field("Interstitial", &LaunchAds::Interstitial)
        .Field("Reward", &LaunchAds::Reward);
  }

 private:
  ads::SubscriptionId appState_ = 0;
};

}  // namespace pf
