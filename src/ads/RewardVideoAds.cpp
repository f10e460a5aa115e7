/*
 * Loads a primary and a backup rewarded ad, shows one on request and turns a watched video into
 * the level's reward. The ad's reward callback merely stores a mark, `kVideoAddClosed` = 1; the
 * close event then starts routines that read it at the end of the frame and tell the current
 * `RewardedLevel` to pay, continue or fail. Closing also requests the next primary. When no
 * primary can be shown, an internet check decides whether the loader goes up, and a primary load
 * completing while it is up shows the ad at once. A primary that fails to open falls back to the
 * backup.
 */
#include "ads/RewardVideoAds.h"

#include <sstream>

#include "ads/AdRevenue.h"
#include "ads/LaunchAds.h"
#include "ads/RewardedLevel.h"
#include "core/PrefKeys.h"
#include "core/SceneObjects.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Singleton.h"

namespace pf {
namespace {

// The loader is driven in the open-ground and the city-by-day level scenes only.
bool InLoaderScene() {
  const int index = scene::ActiveSceneIndex();
  return index == 2 || index == 4;
}

void ShowLoader(bool shown) {
  if (!InLoaderScene()) return;
  if (RewardedLevel* level = RewardedLevel::Current())
    objects::SetShown(level->rewardLoader(), shown);
}

// Does not test the scene itself, so callers pair it with `InLoaderScene`.
bool LoaderUp() {
  const RewardedLevel* level = RewardedLevel::Current();
  return level && objects::IsShown(level->rewardLoader());
}

std::string ErrorText(const std::optional<ads::AdError>& e) {
  return e ? e->ToString() : std::string();
}

// Default stream formatting drops trailing zeros: 10.0 becomes "10", where `std::to_string` would
// give "10.000000".
std::string AmountText(double amount) {
  std::ostringstream s;
  s << amount;
  return s.str();
}

}  // namespace

void RewardVideoAds::Awake() {
  if (!KeepFirstInstance(instance, this)) return;
  adRequestStatus = OnStart;
  ads::Initialize([](const ads::InitializationStatus&) {});
}

void RewardVideoAds::Start() {
  RequestRewardedAd();
  RequestBackupRewardedAd();
}

// The callback holds a `Ref`, so a load that completes after this component is gone is ignored. A
// failed load leaves the fields alone: after a failed primary request `rewardedAd` is still null,
// and the next `ShowRewardedVideo` goes through `OnMissing`, which requests again.
ads::LoadCallback RewardVideoAds::LoadCallbackFor(bool backup) {
  Ref<RewardVideoAds> self = RefTo(this);
  return [self, backup](ads::AdHandle ad, std::optional<ads::AdError> error) {
    RewardVideoAds* slot = self.get();
    if (!slot) return;
    if (!ad || error) {
      log::Error("Rewarded ad failed to load an ad with error : " + ErrorText(error));
      return;
    }
    std::optional<ads::ResponseInfo> info = ad->GetResponseInfo();
    log::Info("Rewarded ad loaded with response : " + (info ? info->ToString() : std::string()));
    (backup ? slot->rewardedBackupAd : slot->rewardedAd) = ad;
    slot->RegisterEventHandlers(ad, backup);
    // Backup loads stop here, so a backup never opens by itself under a raised loader.
    if (!backup) slot->HandleRewardedAdLoaded();
  };
}

void RewardVideoAds::RequestRewardedAd() {
  if (adRequestStatus != OnStart && adRequestStatus != AdRequestCompleted) return;
  // The field is empty from here until the load succeeds; a show attempted in between takes the
  // missing-ad path.
  if (rewardedAd) {
    rewardedAd->Destroy();
    rewardedAd.reset();
  }
  const std::string unit(
      revenue::UnitFor(adShowType, AndroidRewardVideoAdUnitId, ads::kTestRewardedUnit));
  ads::LoadRewarded(unit, ads::DefaultRequest(), LoadCallbackFor(false));
}

void RewardVideoAds::HandleRewardedAdLoaded() {
  log::Info("HandleRewardBasedVideoLoaded event received");
  adRequestStatus = AdRequestCompleted;
  // A raised loader means the player is already waiting for this video, so it starts without
  // another tap.
  if (InLoaderScene() && LoaderUp()) ShowRewardedVideo();
}

void RewardVideoAds::RequestBackupRewardedAd() {
  // A held backup is kept, whereas a primary request replaces the ad it finds.
  if (rewardedBackupAd) return;
  const std::string unit(
      revenue::UnitFor(adShowType, AndroidBackupRewardVideoAdUnitId, ads::kTestRewardedUnit));
  ads::LoadRewarded(unit, ads::DefaultRequest(), LoadCallbackFor(true));
}

void RewardVideoAds::ShowRewardedVideo() {
  log::Info("Inside ShowRewardedVideo ");
  const LaunchAds* launch = LaunchAds::instance.get();
  if (!launch) return;
  log::Info("Inside ShowRewardedVideo ");
  if (!rewardedAd) {
    log::Info("Reward video is null");
    CheckInternet(&RewardVideoAds::OnMissing);
    return;
  }
  log::Info("this.rewardedAd != null");
  if (!rewardedAd->CanShowAd()) {
    log::Info("Reward video is not loaded");
    CheckInternet(&RewardVideoAds::OnNotReady);
    return;
  }
  // In the background nothing is shown and the loader stays as it is.
  if (launch->currentAppState != LaunchAds::Foreground) return;
  log::Info("Showing reward video");
  ShowLoader(false);
  Ref<RewardVideoAds> self = RefTo(this);
  rewardedAd->Show([self](const ads::Reward& r) {
    if (RewardVideoAds* s = self.get()) s->OnReward(r, false);
  });
}

// Runs the launch slot's check as a routine of this component and passes the result to `then`.
// With no network reported the probe can take seconds, hence the `Ref` in the continuation.
void RewardVideoAds::CheckInternet(void (RewardVideoAds::*then)(bool)) {
  LaunchAds* launch = LaunchAds::instance.get();
  if (!launch) return;
  Ref<RewardVideoAds> self = RefTo(this);
  StartRoutine(launch->CheckInternetConnection([self, then](bool connected) {
    if (RewardVideoAds* s = self.get()) (s->*then)(connected);
  }));
}

void RewardVideoAds::OnNotReady(bool connected) {
  if (!connected) {
    log::Info("Internet Not Available");
    // Dropping the ad sends the next attempt down the missing-ad path, which requests a new one
    // once there is a connection.
    rewardedAd.reset();
    return;
  }
  log::Info("Internet is their video is loading");
  ShowLoader(true);
}

void RewardVideoAds::OnMissing(bool connected) {
  if (!connected) {
    log::Info("Internet Not Available");
    rewardedAd.reset();
    return;
  }
  log::Info("entered rewardedAd is null & internet is present so loading video");
  rewardedAd.reset();
  // The loader goes up before the request because `HandleRewardedAdLoaded` shows the new ad only
  // if it finds the loader up.
  ShowLoader(true);
  RequestRewardedAd();
}

void RewardVideoAds::ShowBackupRewardedVideo() {
  log::Info("Inside ShowRewardedVideo Backup");
  if (!LaunchAds::instance.valid()) return;
  log::Info("Inside ShowRewardedVideo Backup if");
  if (rewardedBackupAd && rewardedBackupAd->CanShowAd()) {
    log::Info("rewardedAdBackup is ready to show");
    Ref<RewardVideoAds> self = RefTo(this);
    rewardedBackupAd->Show([self](const ads::Reward& r) {
      if (RewardVideoAds* s = self.get()) s->OnReward(r, true);
    });
  }
}

// Pays nothing itself. The mark waits for the close event's routine, so the level changes only
// after the video has closed.
void RewardVideoAds::OnReward(const ads::Reward& reward, bool backup) {
  log::Info(backup ? "Reward the user inside backup" : "Reward the user ");
  prefs::SetInt(prefs::kVideoAddClosed, 1);
  log::Info("Rewarded ad rewarded the user. Type: " + reward.type +
            ", amount: " + AmountText(reward.amount) + ".");
}

void RewardVideoAds::RegisterEventHandlers(const ads::AdHandle& ad, bool backup) {
  Ref<RewardVideoAds> self = RefTo(this);
  ad->events.OnAdPaid = [self, backup](const ads::AdValue& v) {
    RewardVideoAds* s = self.get();
    if (!s) return;
    log::Info("Rewarded ad paid " + std::to_string(v.valueMicros) + " " + v.currencyCode + ".");
    // With test ads the paid event ends at the info line above, keeping test impressions out of
    // the revenue logs.
    if (s->adShowType != Release) return;
    if (backup) {
      s->Log_Daily_Ads_RevenueBackup(v);
      s->Log_Paid_Ads_ImpressionBackup(v, s->AndroidBackupRewardVideoAdUnitId);
    } else {
      s->Log_Daily_Ads_Revenue(v);
      s->Log_Paid_Ads_Impression(v, s->AndroidRewardVideoAdUnitId);
    }
  };
  ad->events.OnAdImpressionRecorded = [] { log::Info("Rewarded ad recorded an impression."); };
  ad->events.OnAdClicked = [] { log::Info("Rewarded ad was clicked."); };
  ad->events.OnAdFullScreenContentOpened = [] {
    log::Info("Rewarded ad full screen content opened.");
    ShowLoader(false);
  };
  ad->events.OnAdFullScreenContentClosed = [self] {
    if (RewardVideoAds* s = self.get()) s->OnClosed();
  };
  ad->events.OnAdFullScreenContentFailed = [self, backup](const ads::AdError& e) {
    log::Error("Rewarded ad failed to open full screen content with error : " + e.ToString());
    if (InLoaderScene() && LoaderUp()) ShowLoader(false);
    // The `!backup` test ends the chain: a backup that fails to open must not trigger another
    // attempt at itself.
    if (RewardVideoAds* s = self.get(); s && !backup) s->ShowBackupRewardedVideo();
  };
}

// Serves both ads, so closing a backup also renews the primary. A completed level leads to the
// double or single payout; otherwise the level is continued or failed, and resumed.
void RewardVideoAds::OnClosed() {
  log::Info("Rewarded ad full screen content closed.");
  ShowLoader(false);
  log::Info("Inapp free coin clicked clicked.......................................");
  const RewardedLevel* level = RewardedLevel::Current();
  if (level && level->levelCompleted()) {
    StartRoutine(WaitForAdComplete());
  } else {
    StartRoutine(WaitForAdCompleteInGame());
    StartRoutine(ResumButtonclicked());
  }
  RequestRewardedAd();
}

// Takes the reward the video's callback marked, at most once: true when it was there.
bool RewardVideoAds::TakeReward() {
  if (prefs::GetInt(prefs::kVideoAddClosed) != 1) return false;
  RewardedLevel* level = RewardedLevel::Current();
  if (level && level->crossPromotionPopupShown()) level->HideCrossPromotionPopup();
  // Hiding the popup runs level code in between, so the mark is read again before it is spent.
  // Clearing it before returning true means two calls after one video get true, then false.
  if (prefs::GetInt(prefs::kVideoAddClosed) != 1) return false;
  prefs::SetInt(prefs::kVideoAddClosed, 0);
  return true;
}

Routine RewardVideoAds::WaitForAdCompleteInGame() {
  // Waiting for the end of the frame lets a reward callback that arrives just after the close
  // event, in the same frame, still count. The level is looked up after the wait, not before.
  co_await wait::EndOfFrame();
  RewardedLevel* level = RewardedLevel::Current();
  if (!level) co_return;
  // The failure screen's continue offer opens after the level was lost; the in-level offer is made
  // while it is still played. A video closed there must neither fail the level nor hand out the
  // failure's continue (which would leave one shot).
  const bool afterFailure = level->failureScreenOpened();
  if (prefs::GetInt(prefs::kVideoAddClosed) == 1) {
    if (TakeReward()) afterFailure ? level->ContinueAfterFailure() : level->ContinueInLevel();
  } else if (level->inLevel() && afterFailure) {
    if (level->crossPromotionPopupShown()) level->CrossPromotionVideoClosedWithoutReward();
    level->ShowFailure();
  }
}

Routine RewardVideoAds::ResumButtonclicked() {
  co_await wait::EndOfFrame();
  if (RewardedLevel* level = RewardedLevel::Current()) level->Resume();
}

// The completed level's payout: double with the mark set, single when the video was closed early
// and the level is still `inLevel`.
Routine RewardVideoAds::WaitForAdComplete() {
  co_await wait::EndOfFrame();
  RewardedLevel* level = RewardedLevel::Current();
  if (!level) co_return;
  if (prefs::GetInt(prefs::kVideoAddClosed) == 1) {
    if (TakeReward()) level->PayDouble();
  } else if (level->inLevel()) {
    level->PaySingle();
  }
}

void RewardVideoAds::Log_Daily_Ads_Revenue(const ads::AdValue& value) {
  revenue::LogDailyRevenue(value, revenue::kPrimary);
}
void RewardVideoAds::Log_Paid_Ads_Impression(const ads::AdValue& value,
                                             const std::string& adUnitId) {
  revenue::LogPaidImpression(value, adUnitId, revenue::kPrimary);
}
// The backup pair differs from the primary pair only in the `kBackup` tag passed on.
void RewardVideoAds::Log_Daily_Ads_RevenueBackup(const ads::AdValue& value) {
  revenue::LogDailyRevenue(value, revenue::kBackup);
}
void RewardVideoAds::Log_Paid_Ads_ImpressionBackup(const ads::AdValue& value,
                                                   const std::string& adUnitId) {
  revenue::LogPaidImpression(value, adUnitId, revenue::kBackup);
}

}  // namespace pf
