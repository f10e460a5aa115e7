#pragma once
// RewardVideoAds: the rewarded video slot, one for the whole run (created in the main menu scene,
// kept across scene loads). A video continues a failed level, buys the in-level extra bullet or
// doubles a completed level's coins; which one is decided when the video closes. The reward
// callback marks "VideoAddClosed" = 1 and the closing routines pay out at the end of that frame.
// Owns: the held primary and backup ads. Callbacks: Awake (singleton, ads SDK initialised),
// Start (first loads); the ads SDK's load completions, ad events and rewards, on the main thread;
// the payout routines (end of frame).
// Invariants: each video pays at most once ("VideoAddClosed" is reset before paying); the primary
// unit is loaded again after every close.
#include <string>

#include "platform/Ads.h"
#include "platform/Component.h"
#include "platform/Routine.h"

namespace pf {

class RewardVideoAds : public Component {
  PF_COMPONENT(RewardVideoAds)
 public:
  enum AdShowType { Release = 0, Testing = 1 };
  enum AdRequestStatus { OnStart = 0, AdRequesting = 1, AdRequestCompleted = 2 };

  static inline Ref<RewardVideoAds> instance;

  std::string AndroidRewardVideoAdUnitId;
  std::string AndroidBackupRewardVideoAdUnitId;
  std::string IosRewardVideoAdUnitId;
  int adShowType = Release;
  ads::AdHandle rewardedAd;
  ads::AdHandle rewardedBackupAd;
  int adRequestStatus = OnStart;

  void Awake() override;
  void Start() override;

  void ShowRewardedVideo();
  void RequestRewardedAd();
  void RequestBackupRewardedAd();
  void ShowBackupRewardedVideo();
  void HandleRewardedAdLoaded();

  void Log_Daily_Ads_Revenue(const ads::AdValue& value);
  void Log_Paid_Ads_Impression(const ads::AdValue& value, const std::string& adUnitId);
  void Log_Daily_Ads_RevenueBackup(const ads::AdValue& value);
  void Log_Paid_Ads_ImpressionBackup(const ads::AdValue& value, const std::string& adUnitId);

  static void Describe(TypeBuilder<RewardVideoAds>& t) {
    t.Field("AndroidRewardVideoAdUnitId", &RewardVideoAds::AndroidRewardVideoAdUnitId)
        .Field("AndroidBackupRewardVideoAdUnitId",
               &RewardVideoAds::AndroidBackupRewardVideoAdUnitId)
        .Field("IosRewardVideoAdUnitId", &RewardVideoAds::IosRewardVideoAdUnitId)
        .Field("adShowType", &RewardVideoAds::adShowType)
        .Field("adRequestStatus", &RewardVideoAds::adRequestStatus)
        .Op("ShowRewardedVideo", &RewardVideoAds::ShowRewardedVideo)
        .Op("RequestRewardedAd", &RewardVideoAds::RequestRewardedAd)
        .Op("RequestBackupRewardedAd", &RewardVideoAds::RequestBackupRewardedAd)
        .Op("ShowBackupRewardedVideo", &RewardVideoAds::ShowBackupRewardedVideo)
        .Op("HandleRewardedAdLoaded", &RewardVideoAds::HandleRewardedAdLoaded);
  }

 private:
  void RegisterEventHandlers(const ads::AdHandle& ad, bool backup);
  // Keeps a loaded ad (primary or backup) and attaches its handlers; logs a failed load.
  ads::LoadCallback LoadCallbackFor(bool backup);
  void OnReward(const ads::Reward& reward, bool backup);
  void OnClosed();
  void OnNotReady(bool connected);
  void OnMissing(bool connected);
  void CheckInternet(void (RewardVideoAds::*then)(bool));
  bool TakeReward();
  Routine WaitForAdComplete();        // level completed: double or single coins
  Routine WaitForAdCompleteInGame();  // level not completed: continue, extra bullet or game over
  Routine ResumButtonclicked();
};

}  // namespace pf
