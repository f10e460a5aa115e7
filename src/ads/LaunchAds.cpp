#include "ads/LaunchAds.h"

#include "ads/AdRevenue.h"
#include "ads/AppOpenAds.h"
#include "ads/GDPRScript.h"
#include "core/PrefKeys.h"
#include "core/SceneObjects.h"
#include "platform/Audio.h"
#include "platform/Device.h"
#include "platform/Launcher.h"
#include "platform/Log.h"
#include "platform/Singleton.h"
#include "platform/Time.h"
#include "platform/Web.h"
#include "services/RemoteServicesController.h"

namespace pf {
namespace {

using objects::IsShown;
using objects::SetShown;

constexpr int kNeverSleep = -1;  // the screen's sleep time-out: never dims while the game runs

// The device's reachability first; without it a GET of the probe address, which must finish
// without an error within the timeout. Takes its settings by value: the caller may outlive the
// launch slot.
Routine ProbeInternet(std::string url, double timeoutSeconds, std::function<void(bool)> action) {
  if (Device().reachability != NetworkReachability::kNotReachable) {
    action(true);
    co_return;
  }
  web::Options options;
  options.timeoutSeconds = timeoutSeconds;
  options.maxBytes = std::size_t{64} << 10;
  web::RequestHandle request = web::Get(url, options);
  // The device should end the request at its timeout; the check does not rely on it.
  const double deadline = Time::realtimeSinceStartup() + timeoutSeconds;
  // A named condition: a lambda temporary inside the co_await expression is destroyed twice by
  // this compiler's coroutine lowering.
  const std::function<bool()> finished = [request, deadline] {
    return request->isDone() || Time::realtimeSinceStartup() >= deadline;
  };
  co_await wait::Until(finished);
  if (!request->isDone()) web::Abort(request);
  action(request->succeeded());
}

bool ConsentFlowEnded() {
  const GDPRScript* consent = GDPRScript::instance.get();
  return consent && consent->showLaunchAds;
}

bool Showable(const ads::AdHandle& ad) {
  return ad && ad->CanShowAd();
}

}  // namespace

void LaunchAds::Awake() {
  if (!KeepFirstInstance(instance, this)) return;
  Device().sleepTimeout = kNeverSleep;
  // Start values of the launch switches and of the privacy gate, for a first run.
  prefs::WriteDefault(prefs::kLaunchAdStatusInRemoteConfig);
  prefs::WriteDefault(prefs::kLaunchAdTimeoutInRemoteConfig);
  prefs::WriteDefault(prefs::kPrivacyPolicy);
  currentActivity = launcher::CurrentActivity();
  launcher::StartHomeButtonListner(currentActivity);
  ads::Initialize([](const ads::InitializationStatus&) {});
}

void LaunchAds::Start() {
  ShowLaunchAd();
  Ref<LaunchAds> self = RefTo(this);
  appState_ = ads::SubscribeAppState([self](ads::AppState state) {
    if (LaunchAds* launch = self.get()) launch->OnAppStateChanged(state);
  });
}

void LaunchAds::OnDestroy() {
  if (appState_) ads::UnsubscribeAppState(appState_);
  appState_ = 0;
}

void LaunchAds::OnApplicationFocus(bool focused) {
  // Once the app-open slot exists it pauses the game itself.
  if (AppOpenAds::instance.valid()) return;
  AudioListener::pause = !focused;
}

void LaunchAds::ShowLaunchAd() {
  // The privacy panel is up; it calls again once the player accepts.
  if (prefs::GetInt(prefs::kPrivacyPolicy) == 0) return;
  Ref<LaunchAds> self = RefTo(this);
  StartRoutine(CheckInternetConnection([self](bool connected) {
    if (LaunchAds* launch = self.get()) launch->OnLaunchDecision(connected);
  }));
}

Routine LaunchAds::CheckInternetConnection(std::function<void(bool)> action) {
  return ProbeInternet(internetCheckUrl, internetCheckTimeoutSeconds, std::move(action));
}

void LaunchAds::OnLaunchDecision(bool connected) {
  if (!connected) {
    log::Info("Internet Not Available");
    HideLoadingCanvas();
    return;
  }
  switch (prefs::GetInt(prefs::kLaunchAdStatusInRemoteConfig)) {
    case 1:
      RequestInterstitial();
      ActivateTimer();
      break;
    case 2:
      RequestAndLoadAppOpenAd();
      ActivateTimer();
      break;
    default:
      HideLoadingCanvas();
      break;
  }
}

void LaunchAds::RequestInterstitial() {
  const std::string unit(
      revenue::UnitFor(adShowType, AndroidInterstitialAdUnitId, ads::kTestInterstitialUnit));
  // The destroyed ad stays in the field until a load replaces it.
  if (interstitial) interstitial->Destroy();
  Ref<LaunchAds> self = RefTo(this);
  ads::LoadInterstitial(unit, ads::DefaultRequest(),
                        [self](ads::AdHandle ad, std::optional<ads::AdError> error) {
                          LaunchAds* launch = self.get();
                          if (!launch) return;
                          if (!ad || error) {
                            log::Error("interstitial ad failed to load an ad with error : " +
                                       (error ? error->ToString() : std::string()));
                            return;
                          }
                          std::optional<ads::ResponseInfo> info = ad->GetResponseInfo();
                          log::Info("Interstitial ad loaded with response : " +
                                    (info ? info->ToString() : std::string()));
                          // The flow may be started twice (first frame and privacy gate), so
                          // two loads may finish: once a launch ad was shown, a later one is
                          // dropped rather than shown over it.
                          if (launch->launchAdShown_) {
                            ad->Destroy();
                            return;
                          }
                          launch->interstitial = ad;
                          launch->RegisterEventHandlers(ad);
                          launch->HandleOnAdLoaded();
                        });
}

void LaunchAds::RegisterEventHandlers(const ads::AdHandle& ad) {
  Ref<LaunchAds> self = RefTo(this);
  ad->events.OnAdPaid = [self](const ads::AdValue& v) {
    LaunchAds* launch = self.get();
    if (!launch) return;
    revenue::LogInterstitialPaid(v, launch->interstitial);
    if (!RemoteServicesController::isServicesInitialized.load() || launch->adShowType != Release)
      return;
    launch->Log_Daily_Ads_Revenue(v);
    launch->Log_Paid_Ads_Impression(v, launch->AndroidInterstitialAdUnitId);
  };
  ad->events.OnAdImpressionRecorded = [] { log::Info("Interstitial ad recorded an impression."); };
  ad->events.OnAdClicked = [] { log::Info("Interstitial ad was clicked."); };
  ad->events.OnAdFullScreenContentOpened = [] {
    log::Info("Interstitial ad full screen content opened.");
  };
  ad->events.OnAdFullScreenContentClosed = [self] {
    log::Info("Interstitial ad full screen content closed.");
    if (LaunchAds* launch = self.get()) launch->HideLoadingCanvas();
  };
  ad->events.OnAdFullScreenContentFailed = [self](const ads::AdError& e) {
    log::Error("Interstitial ad failed to open full screen content with error : " + e.ToString());
    LaunchAds* launch = self.get();
    if (!launch) return;
    if (launch->countdownStarted_) {
      launch->StopCountdown();
      log::Info("HandleOnAdFailedToLoad LaunchAdCountdownTimer Stoped!");
    }
    launch->HideLoadingCanvas();
  };
}

void LaunchAds::ActivateTimer() {
  log::Info("ActivateTimer started");
  // The second start of the flow may come after the first has released the screen (a countdown
  // of 0 s, no launch switch): the release is final, the menu is not covered again.
  if (!released_) SetShown(LoadingCanvas, true);
  if (countdownStarted_) return;
  countdownStarted_ = true;
  adLoadWaitingCoroutine =
      StartRoutine(LaunchAdCountdownTimer(prefs::GetInt(prefs::kLaunchAdTimeoutInRemoteConfig)));
}

Routine LaunchAds::LaunchAdCountdownTimer(int seconds) {
  for (int t = seconds; t > 0; --t) co_await wait::RealSeconds(1);
  if (interstitial) interstitial->Destroy();
  if (appOpenAd) {
    appOpenAd->Destroy();
    appOpenAd.reset();
  }
  HideLoadingCanvas();
}

void LaunchAds::StopCountdown() {
  if (adLoadWaitingCoroutine) StopRoutine(adLoadWaitingCoroutine);
}

void LaunchAds::HandleOnAdLoaded() {
  log::Info("AdLoaded  +++++   .");
  if (countdownStarted_) {
    StopCountdown();
    log::Info("HandleOnAdLoaded LaunchAdCountdownTimer Stoped!");
  }
  if (!released_ && Showable(interstitial) && IsShown(LoadingCanvas) &&
      prefs::GetInt(prefs::kLaunchAdStatusInRemoteConfig) >= 1 && ConsentFlowEnded()) {
    // In the background the foreground notification shows it.
    if (currentAppState == Foreground) ShowInterstitial();
    return;
  }
  HideLoadingCanvas();
}

void LaunchAds::OnAppStateChanged(ads::AppState state) {
  const bool foreground = state == ads::AppState::kForeground;
  log::Info(std::string("App State is ") + (foreground ? "Foreground" : "Background"));
  currentAppState = foreground ? Foreground : Background;
  if (!foreground) return;
  if (Showable(interstitial) && IsShown(LoadingCanvas)) {
    log::Info("Ad Requested, Ad is Available For Show.");
    StopCountdown();
    ShowInterstitial();
  }
  if (IsAppOpenAdAvailable()) {
    ShowAppOpenAd();
  } else {
    log::Info("App Open ad not available.");
  }
}

void LaunchAds::ShowInterstitial() {
  launchAdShown_ = true;
  interstitial->Show();
}

void LaunchAds::HideLoadingCanvas() {
  log::Info("Hiding Loading Canvas");
  released_ = true;
  StopCountdown();
  if (interstitial) interstitial->Destroy();
  SetShown(LoadingCanvas, false);
  for (ObjectHandle slot : {AppOpen, Interstitial, Reward}) SetShown(slot, true);
}

ads::Orientation LaunchAds::GetDeviceOrientation() const {
  return gameOrientation == Landscape ? ads::Orientation::kLandscapeLeft
                                      : ads::Orientation::kPortrait;
}

void LaunchAds::RequestAndLoadAppOpenAd() {
  // The app-open launch variant loads nothing; the loading screen waits out the countdown.
  log::Info("Requesting App Open ad.");
}

bool LaunchAds::IsAppOpenAdAvailable() const {
  return appOpenAd && !isShowingAppOpenAd && Time::realtimeSinceStartup() < appOpenExpireTime;
}

void LaunchAds::ShowAppOpenAd() {
  if (!IsAppOpenAdAvailable() || !appOpenAd->CanShowAd()) {
    log::Error("App open ad is not ready yet.");
    return;
  }
  if (currentAppState != Foreground) return;
  log::Info("Showing app open ad.");
  appOpenAd->Show();
}

void LaunchAds::showBackupAds() {
  if (isLaunchFailed && Showable(interstitialBackup) && IsShown(LoadingCanvas) &&
      prefs::GetInt(prefs::kLaunchAdStatusInRemoteConfig) >= 1 && currentAppState == Foreground)
    interstitialBackup->Show();
}

void LaunchAds::Log_Daily_Ads_Revenue(const ads::AdValue& value) {
  revenue::LogDailyRevenue(value, revenue::kPrimary);
}

void LaunchAds::Log_Paid_Ads_Impression(const ads::AdValue& value, const std::string& adUnitId) {
  revenue::LogPaidImpression(value, adUnitId, revenue::kPrimary);
}

}  // namespace pf
