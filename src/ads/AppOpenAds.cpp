/*
 * Runs a cycle of loading, holding and showing one app-open ad. A return of focus after a Home
 * press either starts the overlay routine for the ad held or requests one, and the close or
 * failure of a shown ad requests the next. The request status is raised before a load and lowered
 * by its completion, so triggers that overlap share one load. Completions and handlers that touch
 * the slot hold a Ref and look the component up when they fire, leaving it alone if it is gone.
 */
#include "ads/AppOpenAds.h"

#include "ads/AdRevenue.h"
#include "ads/LaunchAds.h"
#include "core/PrefKeys.h"
#include "core/SceneObjects.h"
#include "platform/Audio.h"
#include "platform/Launcher.h"
#include "platform/Log.h"
#include "platform/Singleton.h"
#include "platform/Time.h"
#include "platform/UiElements.h"

namespace pf {
namespace {

// The preference is read on each call, so a changed value takes effect at the next load or show
// without a restart.
bool AppOpenAdsOn() {
  return prefs::GetInt(prefs::kAppResumeAppOpenAdStatusInRemoteConfig) >= 1;
}

}  // namespace

void AppOpenAds::Awake() {
  // A copy that is not the kept instance stops here and does not initialize the SDK again.
  if (!KeepFirstInstance(instance, this)) return;
  // App-open ads on resume are on until the remote configuration says otherwise.
  prefs::WriteDefault(prefs::kAppResumeAppOpenAdStatusInRemoteConfig);
  // The status is also a described field; resetting it keeps a preset AdRequested from blocking
  // the first load.
  adRequestStatus = OnStart;
  ads::Initialize([](const ads::InitializationStatus&) {});
}

void AppOpenAds::Start() {
  RequestAndLoadAppOpenAd();
}

void AppOpenAds::OnApplicationFocus(bool focused) {
  if (!focused) {
    AudioListener::pause = true;
    Time::SetTimeScale(0.0f);
    return;
  }
  // Whatever the time scale was before (a paused level), the game runs again on return.
  Time::SetTimeScale(1.0f);
  AudioListener::pause = false;
  if (!GetIsHomeButtonPressed()) return;
  // Cleared before anything is started, so one Home press leads to one show or load and a later
  // return of focus for another reason does not repeat it.
  ResetIsHomeButtonPressed();
  if (appOpenAd) {
    StartRoutine(ShowAppOpenAdWithLoading());
  } else {
    RequestAndLoadAppOpenAd();  // for the next return
  }
}

void AppOpenAds::RequestAndLoadAppOpenAd() {
  if (!AppOpenAdsOn()) return;
  // This test comes before DestroyAd, so a call refused during a load leaves the slot untouched.
  if (adRequestStatus == AdRequested) return;
  DestroyAd();
  log::Info("Requesting App Open ad.");
  const std::string unit(
      revenue::UnitFor(adShowType, AndroidAppOpenAdUnitId, ads::kTestAppOpenUnit, "Unused"));
  // Raised before the load call: if the completion ran inside that call, raising it afterwards
  // would overwrite AdRequestCompleted and block later loads.
  adRequestStatus = AdRequested;
  const LaunchAds* launch = LaunchAds::instance.get();
  const ads::Orientation orientation =
      launch ? launch->GetDeviceOrientation() : ads::Orientation::kPortrait;
  Ref<AppOpenAds> self = RefTo(this);
  ads::LoadAppOpen(unit, orientation, ads::DefaultRequest(),
                   [self](ads::AdHandle ad, std::optional<ads::AdError> error) {
                     AppOpenAds* slot = self.get();
                     if (!slot) return;
                     // Lowered ahead of the failure test, so a failed load does not block the next
                     // attempt. Nothing retries here; the slot stays empty, and the next return
                     // after a Home press requests again.
                     slot->adRequestStatus = AdRequestCompleted;
                     if (!ad || error) {
                       log::Info("Failed to load the ad. (reason: " +
                                 (error ? error->message : std::string()) + ")");
                       return;
                     }
                     log::Info("App open ad is loaded");
                     slot->appOpenAd = ad;
                     slot->RegisterEventHandlers(ad);
                   });
}

void AppOpenAds::RegisterEventHandlers(const ads::AdHandle& ad) {
  Ref<AppOpenAds> self = RefTo(this);
  ad->events.OnAdPaid = [self](const ads::AdValue& v) {
    AppOpenAds* slot = self.get();
    // Only live units count as revenue: in Testing neither the daily sum nor the impression event
    // is touched.
    if (!slot || slot->adShowType != Release) return;
    slot->Log_Daily_Ads_Revenue(v);
    slot->Log_Paid_Ads_Impression(v, slot->AndroidAppOpenAdUnitId);
  };
  ad->events.OnAdImpressionRecorded = [] { log::Info("App open ad recorded an impression."); };
  ad->events.OnAdClicked = [] { log::Info("App open ad was clicked."); };
  ad->events.OnAdFullScreenContentOpened = [] {
    log::Info("App open ad full screen content opened.");
  };
  ad->events.OnAdFullScreenContentClosed = [self] {
    log::Info("App open ad full screen content closed.");
    if (AppOpenAds* slot = self.get()) {
      slot->HideLoading();
      // The request destroys the ad just closed before it loads its successor for the next return.
      slot->RequestAndLoadAppOpenAd();
    }
  };
  ad->events.OnAdFullScreenContentFailed = [self](const ads::AdError& e) {
    log::Error("App open ad failed to open full screen content with error : " + e.ToString());
    if (AppOpenAds* slot = self.get()) {
      slot->HideLoading();
      slot->RequestAndLoadAppOpenAd();
    }
  };
}

Routine AppOpenAds::ShowAppOpenAdWithLoading() {
  if (!AppOpenAdsOn()) co_return;
  log::Info("ShowAppOpenAdWithLoading");
  if (GameObject* overlay = loadingCanvas.get()) {
    CanvasGroup* group = overlay->GetComponent<CanvasGroup>();
    // An overlay without a CanvasGroup gets one, so that full opacity can be set whatever the
    // scene placed on it.
    if (!group) group = overlay->AddComponent<CanvasGroup>();
    group->alpha = 1.0f;
    overlay->SetActive(true);
  }
  // Counted in real time, so the overlay's second does not depend on the game's time scale.
  co_await wait::RealSeconds(1);
  ShowAppOpenAd();
}

void AppOpenAds::ShowAppOpenAd() {
  // Tested again because the ad can vanish during the overlay's second:
  // InterstitialAds::ShowInterstitialAd, for one, destroys it. The error path below then takes the
  // overlay down.
  if (appOpenAd && appOpenAd->CanShowAd()) {
    const LaunchAds* launch = LaunchAds::instance.get();
    // Otherwise the overlay stays until the next close or failure of an app-open ad.
    if (launch && launch->currentAppState == LaunchAds::Foreground) {
      log::Info("Showing app open ad.");
      appOpenAd->Show();
    }
    return;
  }
  log::Error("App open ad is not ready yet.");
  if (objects::IsShown(loadingCanvas)) HideLoading();
}

void AppOpenAds::HideLoading() {
  objects::SetShown(loadingCanvas, false);
}

void AppOpenAds::DestroyAd() {
  if (!appOpenAd) return;
  appOpenAd->Destroy();
  // Emptying the handle makes a second call do nothing and turns IsAppOpenAdAvailable false.
  appOpenAd.reset();
}

bool AppOpenAds::GetIsHomeButtonPressed() {
  return launcher::GetIsHomeButtonPressed();
}

void AppOpenAds::ResetIsHomeButtonPressed() {
  launcher::ResetIsHomeButtonPressed();
}

void AppOpenAds::Log_Daily_Ads_Revenue(const ads::AdValue& value) {
  revenue::LogDailyRevenue(value, revenue::kPrimary);
}

void AppOpenAds::Log_Paid_Ads_Impression(const ads::AdValue& value, const std::string& adUnitId) {
  revenue::LogPaidImpression(value, adUnitId, revenue::kPrimary);
}

}  // namespace pf
