#pragma once
// AppOpenAds: the app-open slot. For now it carries what the interstitial slot needs of it: the
// singleton and the held app-open ad, which showing an interstitial discards. Loading and showing
// on resume come with the start-up work.
// Owns: `appOpenAd`. Callbacks: Awake (singleton kept across scene loads).
#include "platform/Ads.h"
#include "platform/Component.h"

namespace pf {

class AppOpenAds : public Component {
  PF_COMPONENT(AppOpenAds)
 public:
  static inline Ref<AppOpenAds> instance;

  ads::AdHandle appOpenAd;

  void Awake() override;
};

}  // namespace pf
