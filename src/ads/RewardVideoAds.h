#pragma once
// RewardVideoAds: the rewarded video slot, one for the whole run (created in the main menu scene,
// kept across scene loads).
// For now it carries what the level screens call: registration and showing a video, counted so a
// run can tell it happened. Loading, the reward flag, the close handling that continues the level
// or pays the coins, and the backup unit come with the rewarded video work.
// Owns: the call count. Callbacks: Awake (registers `instance` if none is alive).
#include "platform/Component.h"

namespace pf {

class RewardVideoAds : public Component {
  PF_COMPONENT(RewardVideoAds)
 public:
  static inline Ref<RewardVideoAds> instance;

  void Awake() override {
    if (!instance.valid()) instance = RefTo(this);
  }

  void ShowRewardedVideo() { ++showCalls_; }
  int showCalls() const { return showCalls_; }

  static void Describe(TypeBuilder<RewardVideoAds>& t) {
    t.Op("ShowRewardedVideo", &RewardVideoAds::ShowRewardedVideo);
  }

 private:
  int showCalls_ = 0;
};

}  // namespace pf
