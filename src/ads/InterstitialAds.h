#pragma once
// InterstitialAds: the interstitial ad slot, one for the whole run (created in the main menu scene,
// kept across scene loads).
// For now it carries what the level screens call: registration, showing and requesting. It counts
// the calls so a run can tell they happened; the ads SDK, unit ids, backup slot and revenue
// reporting come with the ad slot work.
// Owns: the call counts. Callbacks: Awake (registers `instance` if none is alive).
#include "platform/Component.h"

namespace pf {

class InterstitialAds : public Component {
  PF_COMPONENT(InterstitialAds)
 public:
  static inline Ref<InterstitialAds> instance;

  void Awake() override {
    if (!instance.valid()) instance = RefTo(this);
  }

  void ShowInterstitialAd() { ++showCalls_; }
  void RequestInterstitial() { ++requestCalls_; }

  int showCalls() const { return showCalls_; }
  int requestCalls() const { return requestCalls_; }

  static void Describe(TypeBuilder<InterstitialAds>& t) {
    t.Op("ShowInterstitialAd", &InterstitialAds::ShowInterstitialAd)
        .Op("RequestInterstitial", &InterstitialAds::RequestInterstitial);
  }

 private:
  int showCalls_ = 0;
  int requestCalls_ = 0;
};

}  // namespace pf
