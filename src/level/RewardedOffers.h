#pragma once
// The level's side of the rewarded videos: registers the level scene with the rewarded slot
// (ads/RewardedLevel.h). GameUI calls it at creation.
namespace pf {

void RegisterRewardedLevel();

}  // namespace pf
