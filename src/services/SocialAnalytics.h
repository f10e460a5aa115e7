#pragma once
// SocialAnalytics: reports app activation to the social SDK at start and on every return to the
// game (initialising the SDK first when needed).
// Owns: nothing. Callbacks: Awake, OnApplicationPause.
#include "platform/Component.h"

namespace pf {

class SocialAnalytics : public Component {
  PF_COMPONENT(SocialAnalytics)
 public:
  void Awake() override { Activate(); }
  void OnApplicationPause(bool paused) override {
    if (!paused) Activate();
  }

 private:
  static void Activate();
};

}  // namespace pf
