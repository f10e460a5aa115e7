#pragma once
// LaunchAds: the launch slot and the start-up sequence of the first scene. Behind a loading
// screen bounded by a countdown in real seconds it tries to show one launch interstitial, then
// releases the screen and activates the objects carrying the other slots (`AppOpen`,
// `Interstitial`, `Reward`), whose components are created at that moment. It also keeps the
// foreground / background state every slot reads, starts the launcher's Home-button listener,
// keeps the screen awake, handles focus until the app-open slot exists, and owns the internet
// check the rewarded slot reuses.
//
// Owns: `interstitial` (the launch ad), the countdown routine, the app-state subscription.
// Callbacks: Awake (singleton kept across scene loads, start values, listener, ads SDK), Start
// (the launch flow, app-state subscription), OnApplicationFocus, OnDestroy; the ads SDK's load
// completion and ad events, on the main thread.
// Invariants: at most one countdown per run (`adLoadWaitingCoroutine` records it and is never
// cleared); a launch ad is shown only while the loading screen is up and the game is in the
// foreground; the release (HideLoadingCanvas) may repeat harmlessly.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/Ads.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Routine.h"

namespace pf {

class LaunchAds : public Component {
  PF_COMPONENT(LaunchAds)
 public:
  enum AdShowType { Release = 0, Testing = 1 };
  enum CurrentAppState { Foreground = 0, Background = 1 };
  enum GameOrientation { Portrait = 0, Landscape = 1 };

  // Validity of a loaded app-open ad.
  static constexpr double APPOPEN_TIMEOUT = 4 * 60 * 60;

  static inline Ref<LaunchAds> instance;

  std::string AndroidInterstitialAdUnitId;
  std::string IosInterstitialAdUnitId;
  std::string AndroidAppOpenAdUnitId;
  std::string IosAppOpenAdUnitId;
  ObjectHandle LoadingCanvas;
  std::string AndroidBackupInterstitialAdUnitId;
  int adShowType = Release;
  RoutineId adLoadWaitingCoroutine = 0;
  ads::AdHandle interstitial;
  ads::AdHandle interstitialBackup;
  double appOpenExpireTime = 0;  // real seconds since start-up
  ads::AdHandle appOpenAd;
  bool isShowingAppOpenAd = false;
  int currentAppState = Foreground;
  int gameOrientation = Landscape;
  std::string currentActivity;
  bool isLaunchFailed = false;
  ObjectHandle AppOpen;
  ObjectHandle Interstitial;
  ObjectHandle Reward;
  // The internet check's probe when the device reports no network: a well-known address and how
  // long to wait for it, in real seconds.
  std::string internetCheckUrl = "https://www.example.com/";
  float internetCheckTimeoutSeconds = 5.0f;

  void Awake() override;
  void Start() override;
  void OnApplicationFocus(bool focused) override;
  void OnDestroy() override;

  void ShowLaunchAd();
  void HideLoadingCanvas();
  void HandleOnAdLoaded();
  void OnAppStateChanged(ads::AppState state);
  // Calls action(true) when the device reports network reachability or the probe answers,
  // action(false) otherwise; once either way. The routine does not touch this component, so any
  // component may run it.
  Routine CheckInternetConnection(std::function<void(bool)> action);
  ads::Orientation GetDeviceOrientation() const;
  // The flow has ended: the loading screen was released and the other slots activated.
  bool released() const { return released_; }
  // Nothing is shown on this platform.
  void MakeToast(const std::string& toast, int length) {
    (void)toast;
    (void)length;
  }

  void RequestInterstitial();
  void ActivateTimer();
  void RequestAndLoadAppOpenAd();
  void ShowAppOpenAd();
  void showBackupAds();
  bool IsAppOpenAdAvailable() const;

  void Log_Daily_Ads_Revenue(const ads::AdValue& value);
  void Log_Paid_Ads_Impression(const ads::AdValue& value, const std::string& adUnitId);

  static void Describe(TypeBuilder<LaunchAds>& t) {
    t.Field("AndroidInterstitialAdUnitId", &LaunchAds::AndroidInterstitialAdUnitId)
        .Field("IosInterstitialAdUnitId", &LaunchAds::IosInterstitialAdUnitId)
        .Field("AndroidAppOpenAdUnitId", &LaunchAds::AndroidAppOpenAdUnitId)
        .Field("IosAppOpenAdUnitId", &LaunchAds::IosAppOpenAdUnitId)
        .Field("LoadingCanvas", &LaunchAds::LoadingCanvas)
        .Field("AndroidBackupInterstitialAdUnitId", &LaunchAds::AndroidBackupInterstitialAdUnitId)
        .Field("adShowType", &LaunchAds::adShowType)
        .Field("currentAppState", &LaunchAds::currentAppState)
        .Field("gameOrientation", &LaunchAds::gameOrientation)
        .Field("isLaunchFailed", &LaunchAds::isLaunchFailed)
        .Field("AppOpen", &LaunchAds::AppOpen)
        .Field("Interstitial", &LaunchAds::Interstitial)
        .Field("Reward", &LaunchAds::Reward)
        .Field("internetCheckUrl", &LaunchAds::internetCheckUrl)
        .Field("internetCheckTimeoutSeconds", &LaunchAds::internetCheckTimeoutSeconds)
        .Op("ShowLaunchAd", &LaunchAds::ShowLaunchAd)
        .Op("HideLoadingCanvas", &LaunchAds::HideLoadingCanvas);
  }

 private:
  void OnLaunchDecision(bool connected);
  void RegisterEventHandlers(const ads::AdHandle& ad);
  void StopCountdown();
  void ShowInterstitial();
  Routine LaunchAdCountdownTimer(int seconds);

  ads::SubscriptionId appState_ = 0;
  // The countdown was started this run (a countdown of 0 s ends at once and leaves no routine).
  bool countdownStarted_ = false;
  // A launch ad was shown this run; at most one is.
  bool launchAdShown_ = false;
  // The loading screen was released; final for the run.
  bool released_ = false;
};

}  // namespace pf
