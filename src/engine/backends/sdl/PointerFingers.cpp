/*
 * Each handler flips the window position with ToScreen and appends its events to the caller's
 * list, so one call may add none, one or several. Mouse input gives a pointer event and, for the
 * left and right buttons, a touch event, all marked as mouse; touchscreen events are not marked.
 * The two button flags and the finger map record what is down, and touch moves, ups and cancels
 * are made only from that record.
 */
#include "engine/backends/sdl/PointerFingers.h"

namespace pf::desktop {
namespace {

constexpr int kMouseFinger = 0;
constexpr int kSecondFinger = 1;

InputEvent Event(InputEvent::Type type, int id, Vec2 p) {
  InputEvent e;
  e.type = type;
  e.id = id;
  e.position = p;
  return e;
}

InputEvent MouseFinger(InputEvent::Type type, int id, Vec2 p) {
  InputEvent e = Event(type, id, p);
  e.mouse = true;
  return e;
}

}  // namespace

int PointerFingers::MouseButtonId(Button b) {
  return static_cast<int>(b);
}

// Tries ids from 0 upwards against the held buttons and the map. With the left button held and a
// touchscreen finger on id 1, it returns 2.
int PointerFingers::FreeId() const {
  for (int id = 0;; ++id) {
    bool used = (id == kMouseFinger && leftDown_) || (id == kSecondFinger && rightDown_);
    for (const auto& [finger, f] : fingers_) used = used || f.id == id;
    if (!used) return id;
  }
}

void PointerFingers::MouseDown(Button b, float x, float yTop, std::vector<InputEvent>& out) {
  Vec2 p = mouse_ = ToScreen(x, yTop);
  out.push_back(MouseFinger(InputEvent::Type::kPointerDown, MouseButtonId(b), p));
  // The middle button gets only the pointer event above, and pressing a button already held starts
  // no second touch.
  if (b == Button::kLeft && !leftDown_) {
    leftDown_ = true;
    out.push_back(MouseFinger(InputEvent::Type::kTouchDown, kMouseFinger, p));
  } else if (b == Button::kRight && !rightDown_) {
    rightDown_ = true;
    out.push_back(MouseFinger(InputEvent::Type::kTouchDown, kSecondFinger, p));
  }
}

void PointerFingers::MouseUp(Button b, float x, float yTop, std::vector<InputEvent>& out) {
  Vec2 p = mouse_ = ToScreen(x, yTop);
  out.push_back(MouseFinger(InputEvent::Type::kPointerUp, MouseButtonId(b), p));
  // A release that comes after CancelAll finds the flag cleared, so it ends no touch twice.
  if (b == Button::kLeft && leftDown_) {
    leftDown_ = false;
    out.push_back(MouseFinger(InputEvent::Type::kTouchUp, kMouseFinger, p));
  } else if (b == Button::kRight && rightDown_) {
    rightDown_ = false;
    out.push_back(MouseFinger(InputEvent::Type::kTouchUp, kSecondFinger, p));
  }
}

void PointerFingers::MouseMove(float x, float yTop, std::vector<InputEvent>& out) {
  Vec2 p = mouse_ = ToScreen(x, yTop);
  out.push_back(MouseFinger(InputEvent::Type::kPointerMove, 0, p));
  if (leftDown_) out.push_back(MouseFinger(InputEvent::Type::kTouchMove, kMouseFinger, p));
  if (rightDown_) out.push_back(MouseFinger(InputEvent::Type::kTouchMove, kSecondFinger, p));
}

void PointerFingers::FingerDown(int64_t finger, float x, float yTop, std::vector<InputEvent>& out) {
  // A repeated down is dropped, since a new entry would replace the id that still needs its up.
  if (fingers_.count(finger)) return;
  int id = FreeId();
  Vec2 p = ToScreen(x, yTop);
  fingers_[finger] = {id, p};
  out.push_back(Event(InputEvent::Type::kTouchDown, id, p));
}

void PointerFingers::FingerMove(int64_t finger, float x, float yTop, std::vector<InputEvent>& out) {
  auto it = fingers_.find(finger);
  if (it == fingers_.end()) return;
  it->second.position = ToScreen(x, yTop);
  out.push_back(Event(InputEvent::Type::kTouchMove, it->second.id, it->second.position));
}

void PointerFingers::FingerUp(int64_t finger, float x, float yTop, std::vector<InputEvent>& out) {
  auto it = fingers_.find(finger);
  if (it == fingers_.end()) return;
  // Queued before the erase, which invalidates the iterator holding the id.
  out.push_back(Event(InputEvent::Type::kTouchUp, it->second.id, ToScreen(x, yTop)));
  fingers_.erase(it);
}

void PointerFingers::CancelAll(std::vector<InputEvent>& out) {
  if (leftDown_) out.push_back(MouseFinger(InputEvent::Type::kTouchCancel, kMouseFinger, mouse_));
  if (rightDown_) out.push_back(MouseFinger(InputEvent::Type::kTouchCancel, kSecondFinger, mouse_));
  for (const auto& [finger, f] : fingers_)
    out.push_back(Event(InputEvent::Type::kTouchCancel, f.id, f.position));
  // Forgetting everything here makes a second call add nothing and later moves or ups of these
  // fingers be ignored.
  leftDown_ = rightDown_ = false;
  fingers_.clear();
}

}  // namespace pf::desktop
