#pragma once
// InterstitialAds: the interstitial slot, one for the whole run (created in the main menu scene,
// kept across scene loads). A primary unit, loaded at the first frame and again after every close
// and every request of the level screens, and a backup unit loaded once at the first frame and
// shown when the primary fails to open.
// Owns: the held primary and backup ads. Callbacks: Awake (singleton, ads SDK initialised),
// Start (first loads); the ads SDK's load completions and ad events, on the main thread.
// Invariants: a request destroys the ad it replaces; shows happen only in the foreground with
// `LaunchAds.instance` alive and an ad that can be shown.
#include <string>

#include "platform/Ads.h"
#include "platform/Component.h"

namespace pf {

class InterstitialAds : public Component {
  PF_COMPONENT(InterstitialAds)
 public:
  enum AdShowType { Release = 0, Testing = 1 };
  enum AdRequestStatus { OnStart = 0, AdRequesting = 1, AdRequestCompleted = 2 };

  static inline Ref<InterstitialAds> instance;

  std::string AndroidInterstitialAdUnitId;
  std::string AndroidBackupInterstitialAdUnitId;
  std::string IosInterstitialAdUnitId;
  int adShowType = Release;
  int adRequestStatus = OnStart;
  ads::AdHandle appOpenAd;  // not used by this slot
  ads::AdHandle interstitial;
  ads::AdHandle interstitialBackup;

  void Awake() override;
  void Start() override;

  void RequestInterstitial();
  void RequestBackupInterstitial();
  void ShowInterstitialAd();
  void ShowBackupInterstitialAd();
  bool IsAdLoaded() const;

  void Log_Daily_Ads_Revenue(const ads::AdValue& value);
  void Log_Paid_Ads_Impression(const ads::AdValue& value, const std::string& adUnitId);
  void Log_Daily_Ads_RevenueBackup(const ads::AdValue& value);
  void Log_Paid_Ads_ImpressionBackup(const ads::AdValue& value, const std::string& adUnitId);

  static void Describe(TypeBuilder<InterstitialAds>& t) {
    t.Field("AndroidInterstitialAdUnitId", &InterstitialAds::AndroidInterstitialAdUnitId)
        .Field("AndroidBackupInterstitialAdUnitId",
               &InterstitialAds::AndroidBackupInterstitialAdUnitId)
        .Field("IosInterstitialAdUnitId", &InterstitialAds::IosInterstitialAdUnitId)
        .Field("adShowType", &InterstitialAds::adShowType)
        .Field("adRequestStatus", &InterstitialAds::adRequestStatus)
        .Op("ShowInterstitialAd", &InterstitialAds::ShowInterstitialAd)
        .Op("RequestInterstitial", &InterstitialAds::RequestInterstitial)
        .Op("ShowBackupInterstitialAd", &InterstitialAds::ShowBackupInterstitialAd)
        .Op("RequestBackupInterstitial", &InterstitialAds::RequestBackupInterstitial);
  }

 private:
  void PrintStatus(const std::string& message);
  // The backup's close and failure only log: nothing is reloaded or shown after it.
  void RegisterEventHandlers(const ads::AdHandle& ad, bool backup);
  void OnPaid(const ads::AdValue& value, bool backup);
  ads::LoadCallback LoadCallbackFor(bool backup);
};

}  // namespace pf
