#pragma once
// AppOpenAds: the app-open slot. Shows an app-open ad when the player comes back after leaving
// with the Home button (the launcher's listener tells a Home press from any other way of losing
// focus: an interstitial, a system dialog), behind a loading overlay shown at full opacity for one
// real second. While the game is out of focus it pauses the audio and the time scale.
// Created when the launch flow releases its loading screen (its object starts inactive); until
// then the launch slot handles focus.
// Owns: `appOpenAd`, the request guard `adRequestStatus`. Callbacks: Awake (singleton kept across
// scene loads, start value, ads SDK), Start (first load), OnApplicationFocus; the ads SDK's load
// completion and ad events, on the main thread.
// Invariants: one load in flight at most; "AppResumeAppOpenAdStatusInRemoteConfig" below 1 means
// no loads and no shows; the time scale is 1 after every return to focus.
#include <string>

#include "platform/Ads.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Routine.h"

namespace pf {

class AppOpenAds : public Component {
  PF_COMPONENT(AppOpenAds)
 public:
  enum AdShowType { Release = 0, Testing = 1 };
  enum AdRequestStatus { OnStart = 0, AdRequested = 1, AdRequestCompleted = 2 };

  static inline Ref<AppOpenAds> instance;

  std::string AndroidAppOpenAdUnitId;
  std::string IosAppOpenAdUnitId;
  ObjectHandle loadingCanvas;
  int adShowType = Release;
  int adRequestStatus = OnStart;
  ads::AdHandle appOpenAd;
  std::string currentActivity;  // not used

  void Awake() override;
  void Start() override;
  void OnApplicationFocus(bool focused) override;

  void RequestAndLoadAppOpenAd();
  void ShowAppOpenAd();
  void DestroyAd();
  bool IsAppOpenAdAvailable() const { return appOpenAd != nullptr; }
  bool GetIsHomeButtonPressed();
  void ResetIsHomeButtonPressed();

  void Log_Daily_Ads_Revenue(const ads::AdValue& value);
  void Log_Paid_Ads_Impression(const ads::AdValue& value, const std::string& adUnitId);

  static void Describe(TypeBuilder<AppOpenAds>& t) {
    t.Field("AndroidAppOpenAdUnitId", &AppOpenAds::AndroidAppOpenAdUnitId)
        .Field("IosAppOpenAdUnitId", &AppOpenAds::IosAppOpenAdUnitId)
        .Field("loadingCanvas", &AppOpenAds::loadingCanvas)
        .Field("adShowType", &AppOpenAds::adShowType)
        .Field("adRequestStatus", &AppOpenAds::adRequestStatus)
        .Op("RequestAndLoadAppOpenAd", &AppOpenAds::RequestAndLoadAppOpenAd)
        .Op("ShowAppOpenAd", &AppOpenAds::ShowAppOpenAd)
        .Op("DestroyAd", &AppOpenAds::DestroyAd);
  }

 private:
  Routine ShowAppOpenAdWithLoading();
  void RegisterEventHandlers(const ads::AdHandle& ad);
  void HideLoading();
};

}  // namespace pf
