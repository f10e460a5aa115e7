#pragma once
// ReplayCodeOffer: the level-complete screen's COPY REPLAY CODE button. Copying puts the replay
// code of the level just won on the clipboard and says so with a toast; a level without a code
// (its play could not be recorded) says that instead.
// Owns: nothing. Callbacks: none (the button's binding calls CopyReplayCode).
#include "platform/Component.h"

namespace pf {

class ReplayCodeOffer : public Component {
  PF_COMPONENT(ReplayCodeOffer)
 public:
  void CopyReplayCode();

  static void Describe(TypeBuilder<ReplayCodeOffer>& t) {
    t.Op("CopyReplayCode", &ReplayCodeOffer::CopyReplayCode);
  }
};

}  // namespace pf
