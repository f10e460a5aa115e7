/*
 * Turns the queue of posted events into one frame's touch, mouse, key and scroll state.
 * BeginFrame() drops finished touches and resets the others, clears the one-frame values, and only
 * then applies the queue, so what the events set stays readable until the next BeginFrame().
 * Events that cannot be applied yet go back into the queue in their order.
 */
#include "engine/InputState.h"

#include <algorithm>

namespace pf {

namespace {
bool IsTouch(InputEvent::Type t) {
  return t == InputEvent::Type::kTouchDown || t == InputEvent::Type::kTouchMove ||
         t == InputEvent::Type::kTouchUp || t == InputEvent::Type::kTouchCancel;
}

// A finger's events keep their order: once one of them waits for the next frame, its later
// moves and lifts wait behind it.
bool WaitsBehind(const InputEvent& e, const std::deque<InputEvent>& later) {
  // A new touch-down is not listed because TouchDown() refuses it itself: while an earlier event
  // of that finger waits, its touch is still in touches_.
  return !later.empty() &&
         (e.type == InputEvent::Type::kTouchMove || e.type == InputEvent::Type::kTouchUp ||
          e.type == InputEvent::Type::kTouchCancel) &&
         std::any_of(later.begin(), later.end(),
                     [&](const InputEvent& l) { return l.id == e.id && IsTouch(l.type); });
}

// Ids come from posted events and index the three-element button arrays, so they are checked
// first.
bool ValidButton(int id) {
  return id >= 0 && id < 3;
}
bool ValidKey(int id) {
  return id >= 0 && id < static_cast<int>(Key::kCount);
}
}  // namespace

// The pointer is good only until touches_ next grows or shrinks.
Touch* InputState::FindTouch(int id) {
  for (Touch& t : touches_)
    if (t.fingerId == id) return &t;
  return nullptr;
}

void InputState::BeginFrame() {
  AgeTouches();
  ClearFrameEdges();
  ApplyQueue();
}

void InputState::AgeTouches() {
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == TouchPhase::kEnded || t.phase == TouchPhase::kCanceled;
  });
  // Stationary with no movement is the starting point; move events in the queue then overwrite it.
  for (Touch& t : touches_) {
    t.phase = TouchPhase::kStationary;
    t.deltaPosition = {};
  }
}

// Clears only what lasts one frame. The held states buttons_ and keys_ carry over.
void InputState::ClearFrameEdges() {
  std::fill(std::begin(buttonsDown_), std::end(buttonsDown_), false);
  std::fill(std::begin(buttonsUp_), std::end(buttonsUp_), false);
  std::fill(std::begin(keysDown_), std::end(keysDown_), false);
  std::fill(std::begin(keysUp_), std::end(keysUp_), false);
  scroll_ = 0;
  drag_ = {};
}

// Down, up, down of one finger queued together take three frames: the first applies the down, the
// second the up, and the third the new down, once AgeTouches() has removed the ended touch.
void InputState::ApplyQueue() {
  std::deque<InputEvent> later;
  std::vector<int> beganNow;
  while (!queue_.empty()) {
    InputEvent e = queue_.front();
    queue_.pop_front();
    if (WaitsBehind(e, later) || !Apply(e, beganNow)) later.push_back(e);
  }
  queue_ = std::move(later);
}

bool InputState::Apply(const InputEvent& e, std::vector<int>& beganNow) {
  switch (e.type) {
    case InputEvent::Type::kTouchDown:
      return TouchDown(e, beganNow);
    case InputEvent::Type::kTouchMove:
      TouchMove(e);
      return true;
    case InputEvent::Type::kTouchUp:
    case InputEvent::Type::kTouchCancel:
      return TouchEnd(e, beganNow);
    case InputEvent::Type::kPointerMove:
    case InputEvent::Type::kPointerDown:
    case InputEvent::Type::kPointerUp:
      ApplyPointer(e);
      return true;
    case InputEvent::Type::kKeyDown:
    case InputEvent::Type::kKeyUp:
      ApplyKey(e);
      return true;
    case InputEvent::Type::kScroll:
      scroll_ += e.amount;
      return true;
  }
  return true;
}

bool InputState::TouchDown(const InputEvent& e, std::vector<int>& beganNow) {
  if (FindTouch(e.id)) return false;  // the old touch must end first
  touches_.push_back({e.id, e.position, {}, TouchPhase::kBegan, 1, e.mouse});
  beganNow.push_back(e.id);
  return true;
}

void InputState::TouchMove(const InputEvent& e) {
  if (Touch* t = FindTouch(e.id)) {
    // Deltas add up over a frame: moves of 3 and then 2 units report 5. A touch that began this
    // frame keeps kBegan even if it moves.
    t->deltaPosition += e.position - t->position;
    t->position = e.position;
    if (t->phase != TouchPhase::kBegan) t->phase = TouchPhase::kMoved;
  }
}

bool InputState::TouchEnd(const InputEvent& e, const std::vector<int>& beganNow) {
  Touch* t = FindTouch(e.id);
  // Reported as handled; otherwise a lift with no matching touch would stay in the queue for good.
  if (!t) return true;
  // A touch that began this frame is seen as began once before it ends.
  if (std::find(beganNow.begin(), beganNow.end(), e.id) != beganNow.end()) return false;
  t->deltaPosition += e.position - t->position;
  t->position = e.position;
  t->phase = e.type == InputEvent::Type::kTouchUp ? TouchPhase::kEnded : TouchPhase::kCanceled;
  return true;
}

void InputState::ApplyPointer(const InputEvent& e) {
  // The mouse's own movement with its left button held (a finger's pointer events do not count).
  if (e.type == InputEvent::Type::kPointerMove && e.mouse && buttons_[0]) {
    // mouse_ still holds the position before this move, so it must be read before the assignment
    // below. Only the frame's first move sets the start, which makes the drag span the whole
    // frame.
    if (!drag_.moved) drag_.from = mouse_;
    drag_.to = e.position;
    drag_.moved = true;
  }
  mouse_ = e.position;
  if (e.type == InputEvent::Type::kPointerDown && ValidButton(e.id)) {
    buttons_[e.id] = true;
    buttonsDown_[e.id] = true;
  } else if (e.type == InputEvent::Type::kPointerUp && ValidButton(e.id)) {
    buttons_[e.id] = false;
    buttonsUp_[e.id] = true;
  }
}

void InputState::ApplyKey(const InputEvent& e) {
  if (!ValidKey(e.id)) return;
  if (e.type == InputEvent::Type::kKeyDown) {
    // A repeated key-down while the key is held does not count as a new press. Press and release
    // within one frame leave both edge flags set and the key not held.
    if (!keys_[e.id]) keysDown_[e.id] = true;
    keys_[e.id] = true;
  } else {
    keys_[e.id] = false;
    keysUp_[e.id] = true;
  }
}

}  // namespace pf
