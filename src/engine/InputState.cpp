#include "engine/InputState.h"

#include <algorithm>

namespace pf {

namespace {
bool IsTouch(InputEvent::Type t) {
  return t == InputEvent::Type::kTouchDown || t == InputEvent::Type::kTouchMove ||
         t == InputEvent::Type::kTouchUp || t == InputEvent::Type::kTouchCancel;
}
}  // namespace

Touch* InputState::FindTouch(int id) {
  for (Touch& t : touches_)
    if (t.fingerId == id) return &t;
  return nullptr;
}

void InputState::BeginFrame() {
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == TouchPhase::kEnded || t.phase == TouchPhase::kCanceled;
  });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::kStationary;
    t.deltaPosition = {};
  }
  std::fill(std::begin(buttonsDown_), std::end(buttonsDown_), false);
  std::fill(std::begin(buttonsUp_), std::end(buttonsUp_), false);
  std::fill(std::begin(keysDown_), std::end(keysDown_), false);
  std::fill(std::begin(keysUp_), std::end(keysUp_), false);
  scroll_ = 0;

  std::deque<InputEvent> later;
  std::vector<int> beganNow;
  while (!queue_.empty()) {
    InputEvent e = queue_.front();
    queue_.pop_front();
    bool deferred =
        !later.empty() &&
        (e.type == InputEvent::Type::kTouchMove || e.type == InputEvent::Type::kTouchUp ||
         e.type == InputEvent::Type::kTouchCancel) &&
        std::any_of(later.begin(), later.end(),
                    [&](const InputEvent& l) { return l.id == e.id && IsTouch(l.type); });
    if (deferred) {
      later.push_back(e);
      continue;
    }
    switch (e.type) {
      case InputEvent::Type::kTouchDown:
        if (FindTouch(e.id)) {
          later.push_back(e);  // the old touch must end first
        } else {
          touches_.push_back({e.id, e.position, {}, TouchPhase::kBegan, 1});
          beganNow.push_back(e.id);
        }
        break;
      case InputEvent::Type::kTouchMove:
        if (Touch* t = FindTouch(e.id)) {
          t->deltaPosition += e.position - t->position;
          t->position = e.position;
          if (t->phase != TouchPhase::kBegan) t->phase = TouchPhase::kMoved;
        }
        break;
      case InputEvent::Type::kTouchUp:
      case InputEvent::Type::kTouchCancel:
        if (Touch* t = FindTouch(e.id)) {
          if (std::find(beganNow.begin(), beganNow.end(), e.id) != beganNow.end()) {
            later.push_back(e);
          } else {
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            t->phase =
                e.type == InputEvent::Type::kTouchUp ? TouchPhase::kEnded : TouchPhase::kCanceled;
          }
        }
        break;
      case InputEvent::Type::kPointerMove:
        mouse_ = e.position;
        break;
      case InputEvent::Type::kPointerDown:
        mouse_ = e.position;
        if (e.id >= 0 && e.id < 3) {
          buttons_[e.id] = true;
          buttonsDown_[e.id] = true;
        }
        break;
      case InputEvent::Type::kPointerUp:
        mouse_ = e.position;
        if (e.id >= 0 && e.id < 3) {
          buttons_[e.id] = false;
          buttonsUp_[e.id] = true;
        }
        break;
      case InputEvent::Type::kKeyDown:
        if (e.id >= 0 && e.id < static_cast<int>(Key::kCount)) {
          if (!keys_[e.id]) keysDown_[e.id] = true;
          keys_[e.id] = true;
        }
        break;
      case InputEvent::Type::kKeyUp:
        if (e.id >= 0 && e.id < static_cast<int>(Key::kCount)) {
          keys_[e.id] = false;
          keysUp_[e.id] = true;
        }
        break;
      case InputEvent::Type::kScroll:
        scroll_ += e.amount;
        break;
    }
  }
  queue_ = std::move(later);
}

}  // namespace pf
