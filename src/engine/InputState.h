#pragma once
// The frame's input state, built from queued platform events at the start of each frame.
//
// Touch phases follow the usual rules: a finger that went down this frame is kBegan, one that
// moved is kMoved, one with no event is kStationary, one lifted is kEnded (and gone next frame).
// A finger that goes down and up within one frame keeps its up event for the next frame, so every
// touch is seen as began at least once.
#include <deque>
#include <functional>
#include <vector>

#include "platform/Input.h"

namespace pf {

struct InputEvent {
  enum class Type {
    kTouchDown,
    kTouchMove,
    kTouchUp,
    kTouchCancel,
    kPointerMove,
    kPointerDown,
    kPointerUp,
    kKeyDown,
    kKeyUp,
    kScroll
  };
  Type type = Type::kTouchDown;
  int id = 0;  // finger id, mouse button or Key
  Vec2 position;
  float amount = 0;    // scroll
  bool mouse = false;  // a touch made by a mouse button (see Touch::mouse)
};

class InputState {
 public:
  void Post(const InputEvent& e) {
    if (!filter_) {
      queue_.push_back(e);
      return;
    }
    InputEvent copy = e;
    if (filter_(copy)) queue_.push_back(copy);
  }
  // Sees every posted event before it is queued: it may normalise the event, and false drops it
  // (a replay recording what is posted, or keeping the player's own input out). One at a time.
  void SetPostFilter(std::function<bool(InputEvent&)> filter) { filter_ = std::move(filter); }
  // Applies queued events for a new frame.
  void BeginFrame();

  const std::vector<Touch>& touches() const { return touches_; }
  Vec2 mousePosition() const { return mouse_; }
  bool button(int b) const { return b >= 0 && b < 3 && buttons_[b]; }
  bool buttonDown(int b) const { return b >= 0 && b < 3 && buttonsDown_[b]; }
  bool buttonUp(int b) const { return b >= 0 && b < 3 && buttonsUp_[b]; }
  bool key(Key k) const { return keys_[Index(k)]; }
  bool keyDown(Key k) const { return keysDown_[Index(k)]; }
  bool keyUp(Key k) const { return keysUp_[Index(k)]; }
  float scroll() const { return scroll_; }
  const MouseDrag& mouseDrag() const { return drag_; }
  bool pending() const { return !queue_.empty(); }

 private:
  static int Index(Key k) { return static_cast<int>(k); }
  Touch* FindTouch(int id);
  void AgeTouches();
  void ClearFrameEdges();
  void ApplyQueue();
  // False when the event has to wait for the next frame.
  bool Apply(const InputEvent& e, std::vector<int>& beganNow);
  bool TouchDown(const InputEvent& e, std::vector<int>& beganNow);
  void TouchMove(const InputEvent& e);
  bool TouchEnd(const InputEvent& e, const std::vector<int>& beganNow);
  void ApplyPointer(const InputEvent& e);
  void ApplyKey(const InputEvent& e);

  std::deque<InputEvent> queue_;
  std::function<bool(InputEvent&)> filter_;
  std::vector<Touch> touches_;
  Vec2 mouse_;
  bool buttons_[3] = {}, buttonsDown_[3] = {}, buttonsUp_[3] = {};
  bool keys_[static_cast<int>(Key::kCount)] = {};
  bool keysDown_[static_cast<int>(Key::kCount)] = {};
  bool keysUp_[static_cast<int>(Key::kCount)] = {};
  float scroll_ = 0;
  MouseDrag drag_;
};

}  // namespace pf
