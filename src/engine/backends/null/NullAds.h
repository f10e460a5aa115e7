#pragma once
// NullAds: the ad network of a build without ads. Initialisation succeeds; no load ever fills
// (each completes with the error kNoAdsError, posted like any completion).
#include "engine/ads/AdsDevice.h"

namespace pf {

class NullAds final : public AdsDevice {
 public:
  static constexpr const char* kNoAdsMessage = "No fill: this build shows no ads.";
  const char* name() const override { return "null"; }
  void Attach(Host) override {}
  void Initialize(std::function<void(const ads::InitializationStatus&)> done) override {
    done(ads::InitializationStatus{});
  }
  void Load(LoadOrder, ads::LoadCallback done) override {
    done(nullptr, ads::AdError{3, kNoAdsMessage});
  }
};

}  // namespace pf
