#pragma once
// Turns desktop pointer input into the phone's touches: the left mouse button is finger 0, the
// right button held adds finger 1 at the same point (two fingers stop drag aiming, as on a phone),
// and touchscreen fingers pass through with the lowest id not in use. Pointer events for the mouse
// go out as well. Window coordinates arrive top-left, y down; events leave bottom-left, y up.
//
// Owns: which fingers are down and the mapping of touchscreen ids. No SDL types, so it is tested
// headless. Invariant: every finger it reported down is reported up or cancelled exactly once.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/InputState.h"

namespace pf::desktop {

class PointerFingers {
 public:
  enum class Button { kLeft = 0, kRight = 1, kMiddle = 2 };

  void SetScreenHeight(int pixels) { screenHeight_ = pixels; }

  void MouseDown(Button b, float x, float yTop, std::vector<InputEvent>& out);
  void MouseUp(Button b, float x, float yTop, std::vector<InputEvent>& out);
  void MouseMove(float x, float yTop, std::vector<InputEvent>& out);
  // Touchscreen fingers in window pixels.
  void FingerDown(int64_t finger, float x, float yTop, std::vector<InputEvent>& out);
  void FingerMove(int64_t finger, float x, float yTop, std::vector<InputEvent>& out);
  void FingerUp(int64_t finger, float x, float yTop, std::vector<InputEvent>& out);
  // Focus lost: every finger still down is cancelled, so no touch stays stuck.
  void CancelAll(std::vector<InputEvent>& out);

 private:
  Vec2 ToScreen(float x, float yTop) const { return {x, static_cast<float>(screenHeight_) - yTop}; }
  int FreeId() const;
  static int MouseButtonId(Button b);  // pointer button number: 0 left, 1 right, 2 middle

  int screenHeight_ = 720;
  bool leftDown_ = false;
  bool rightDown_ = false;
  Vec2 mouse_;  // last pointer position, where a cancelled mouse finger ends
  struct Finger {
    int id;
    Vec2 position;
  };
  std::map<int64_t, Finger> fingers_;  // touchscreen finger -> our id
};

}  // namespace pf::desktop
