/*
 * Quantises each input before posting it, so the taped copy matches the one delivered; Mark()
 * restarts the tape at frame 0.
 */
#include "autoplay/InputTape.h"

#include "autoplay/ReplayCode.h"

namespace pf::autoplay {

void InputTape::Mark() {
  events_.clear();
  frame_ = 0;
  recording_ = true;
}

void InputTape::Post(const InputEvent& event) {
  InputEvent e = event;
  e.position = QuantisePosition(e.position);
  posting_ = true;
  input_.Post(e);
  posting_ = false;
  if (recording_) events_.push_back({frame_, e});
}

}  // namespace pf::autoplay
