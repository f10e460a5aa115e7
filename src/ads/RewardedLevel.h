#pragma once
// RewardedLevel: what the rewarded slot needs of the level scene on screen (its video loader, the
// state that decides the payout, and the payouts themselves). The level implements it and
// registers it when its screens are created, so the ads folder stays below the level's.
// Invariant: the registered object lives for the whole program (a static of the level's); each
// call reads the level's registration fields, so a call with no level scene does nothing.
#include "platform/Handle.h"

namespace pf {

class RewardedLevel {
 public:
  virtual ~RewardedLevel() = default;

  // Whether a level scene's controls exist (the payouts need one).
  virtual bool inLevel() const = 0;
  // The video-loading indicator of the level scene (none outside one).
  virtual ObjectHandle rewardLoader() const = 0;
  // The level was won: a closing video pays the coins, else it continues the level.
  virtual bool levelCompleted() const = 0;
  // The failure screen has opened: a continue is the failure's, not the in-level offer's.
  virtual bool failureScreenOpened() const = 0;
  virtual bool crossPromotionPopupShown() const = 0;
  virtual void HideCrossPromotionPopup() = 0;
  // The continue video closed without its reward while the pop-up was up: the pop-up offers the
  // same promoted game next time.
  virtual void CrossPromotionVideoClosedWithoutReward() = 0;

  virtual void ContinueAfterFailure() = 0;  // one more bullet after a failure
  virtual void ContinueInLevel() = 0;       // the in-level extra bullet
  virtual void ShowFailure() = 0;           // the failure screen again
  virtual void Resume() = 0;                // the level runs again
  virtual void PayDouble() = 0;             // twice the level's coins
  virtual void PaySingle() = 0;             // the level's coins once

  static void Register(RewardedLevel* level) { current_ = level; }
  static RewardedLevel* Current() { return current_; }

 private:
  static inline RewardedLevel* current_ = nullptr;
};

}  // namespace pf
