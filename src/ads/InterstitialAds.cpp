/*
 * Keeps two interstitials, a primary and a backup that steps in when the primary fails to open.
 * One load callback and one set of handlers serve both, told apart by a captured `backup` flag.
 * Closing the primary loads its successor, while the backup's own close or failure is only logged.
 * Showing either one needs a LaunchAds instance that reports the foreground.
 */
#include "ads/InterstitialAds.h"

#include "ads/AdRevenue.h"
#include "ads/AppOpenAds.h"
#include "ads/LaunchAds.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Singleton.h"
#include "services/RemoteServicesController.h"

namespace pf {
namespace {
// Without a LaunchAds instance the answer is false, so a missing launch slot blocks shows instead
// of allowing them.
bool InForeground() {
  const LaunchAds* launch = LaunchAds::instance.get();
  return launch && launch->currentAppState == LaunchAds::Foreground;
}

std::string ErrorText(const std::optional<ads::AdError>& e) {
  return e ? e->ToString() : std::string();
}
}  // namespace

void InterstitialAds::Awake() {
  // A duplicate leaves before the SDK call, so only the kept instance initializes ads from here.
  if (!KeepFirstInstance(instance, this)) return;
  adRequestStatus = OnStart;
  ads::Initialize([](const ads::InitializationStatus&) {});
}

void InterstitialAds::Start() {
  RequestInterstitial();
  RequestBackupInterstitial();
}

void InterstitialAds::PrintStatus(const std::string& message) {
  log::Info(message);
}

// Builds the completion for either slot. It captures a Ref, since a load may finish after the
// component is gone; the ad is then not stored and gets no handlers.
ads::LoadCallback InterstitialAds::LoadCallbackFor(bool backup) {
  Ref<InterstitialAds> self = RefTo(this);
  return [self, backup](ads::AdHandle ad, std::optional<ads::AdError> error) {
    InterstitialAds* slot = self.get();
    if (!slot) return;
    // A failed load is only logged. The slot stays empty, because the request emptied it
    // beforehand, and no retry starts here.
    if (!ad || error) {
      log::Error("interstitial ad failed to load an ad with error : " + ErrorText(error));
      return;
    }
    std::optional<ads::ResponseInfo> info = ad->GetResponseInfo();
    slot->PrintStatus("Interstitial ad loaded with response : " +
                      (info ? info->ToString() : std::string()));
    (backup ? slot->interstitialBackup : slot->interstitial) = ad;
    // Attached in the same callback that stores the ad, so the slot does not offer an ad whose
    // close or failure would go unnoticed.
    slot->RegisterEventHandlers(ad, backup);
  };
}

void InterstitialAds::RequestInterstitial() {
  if (adRequestStatus != OnStart && adRequestStatus != AdRequestCompleted) return;
  const std::string unit(
      revenue::UnitFor(adShowType, AndroidInterstitialAdUnitId, ads::kTestInterstitialUnit));
  // The old ad goes before the new load starts, so the slot is empty and IsAdLoaded is false until
  // the completion arrives.
  if (interstitial) {
    interstitial->Destroy();
    interstitial.reset();
  }
  ads::LoadInterstitial(unit, ads::DefaultRequest(), LoadCallbackFor(false));
}

void InterstitialAds::RequestBackupInterstitial() {
  const std::string unit(
      revenue::UnitFor(adShowType, AndroidBackupInterstitialAdUnitId, ads::kTestInterstitialUnit));
  if (interstitialBackup) {
    interstitialBackup->Destroy();
    interstitialBackup.reset();
  }
  ads::LoadInterstitial(unit, ads::DefaultRequest(), LoadCallbackFor(true));
}

void InterstitialAds::ShowInterstitialAd() {
  PrintStatus("inside ShowInterstitialAd");
  // The app-open ad held is given up first, even if no interstitial can be shown afterwards.
  // Emptying the other slot's handle makes AppOpenAds request a new ad at the next return after a
  // Home press instead of showing the destroyed one.
  if (AppOpenAds* appOpen = AppOpenAds::instance.get(); appOpen && appOpen->appOpenAd) {
    appOpen->appOpenAd->Destroy();
    appOpen->appOpenAd.reset();
  }
  if (!LaunchAds::instance.valid()) {
    PrintStatus("LaunchAds instance is null");
    return;
  }
  // The handle is tested first because the later CanShowAd call goes through it. If any test
  // fails, the call ends without a show and without requesting a load.
  if (interstitial && InForeground() && interstitial->CanShowAd()) {
    interstitial->Show();
    PrintStatus("showing InterstitialAd");
  }
}

void InterstitialAds::ShowBackupInterstitialAd() {
  PrintStatus("inside ShowBackupInterstitialAd");
  if (LaunchAds::instance.valid() && interstitialBackup && InForeground() &&
      interstitialBackup->CanShowAd()) {
    interstitialBackup->Show();
    PrintStatus("showing interstitialBackup ads");
  }
}

// Covers the primary only and ignores the foreground state, so true does not promise that
// ShowInterstitialAd will show something.
bool InterstitialAds::IsAdLoaded() const {
  return interstitial && interstitial->CanShowAd();
}

void InterstitialAds::OnPaid(const ads::AdValue& value, bool backup) {
  revenue::LogInterstitialPaid(value, backup ? interstitialBackup : interstitial);
  // The log lines above are written for each paid event, but revenue is reported only for live
  // units once the remote services are up. An event that comes earlier is left out of the daily
  // sum and is not kept for later.
  if (!RemoteServicesController::isServicesInitialized.load() || adShowType != Release) return;
  if (backup) {
    Log_Daily_Ads_RevenueBackup(value);
    Log_Paid_Ads_ImpressionBackup(value, AndroidBackupInterstitialAdUnitId);
  } else {
    Log_Daily_Ads_Revenue(value);
    Log_Paid_Ads_Impression(value, AndroidInterstitialAdUnitId);
  }
}

void InterstitialAds::RegisterEventHandlers(const ads::AdHandle& ad, bool backup) {
  Ref<InterstitialAds> self = RefTo(this);
  ad->events.OnAdPaid = [self, backup](const ads::AdValue& v) {
    if (InterstitialAds* s = self.get()) s->OnPaid(v, backup);
  };
  ad->events.OnAdImpressionRecorded = [] { log::Info("Interstitial ad recorded an impression."); };
  ad->events.OnAdClicked = [] { log::Info("Interstitial ad was clicked."); };
  ad->events.OnAdFullScreenContentOpened = [] {
    log::Info("Interstitial ad full screen content opened.");
  };
  ad->events.OnAdFullScreenContentClosed = [self, backup] {
    log::Info("Interstitial ad full screen content closed.");
    // The closed primary has been used; the request destroys it and loads the next. A closed
    // backup does not trigger a load.
    if (InterstitialAds* s = self.get(); s && !backup) s->RequestInterstitial();
  };
  ad->events.OnAdFullScreenContentFailed = [self, backup](const ads::AdError& e) {
    log::Error("Interstitial ad failed to open full screen content with error : " + e.ToString());
    // The backup takes the failed primary's place at once, but still has to pass its own readiness
    // and foreground tests, so possibly nothing is shown. Leaving the backup out of this branch
    // keeps its own failure from trying to show it again.
    if (InterstitialAds* s = self.get(); s && !backup) s->ShowBackupInterstitialAd();
  };
}

void InterstitialAds::Log_Daily_Ads_Revenue(const ads::AdValue& value) {
  revenue::LogDailyRevenue(value, revenue::kPrimary);
}
void InterstitialAds::Log_Paid_Ads_Impression(const ads::AdValue& value,
                                              const std::string& adUnitId) {
  revenue::LogPaidImpression(value, adUnitId, revenue::kPrimary);
}
// Only the markers differ from the primary's version; both add to the same stored sum. Starting
// from zero, 6000 micros from the primary and then 6000 from the backup make 0.012, which sends
// one daily event, logged with the backup's marker.
void InterstitialAds::Log_Daily_Ads_RevenueBackup(const ads::AdValue& value) {
  revenue::LogDailyRevenue(value, revenue::kBackup);
}
void InterstitialAds::Log_Paid_Ads_ImpressionBackup(const ads::AdValue& value,
                                                    const std::string& adUnitId) {
  revenue::LogPaidImpression(value, adUnitId, revenue::kBackup);
}

}  // namespace pf
