/*
 * Sets a scrollbar's value within 0 to 1, tells bindings and listeners about changes and places
 * the handle through its anchors. A drag goes through SetValue, while a direct write to the field
 * is found by Update, which compares the value with seen_, the last one notified or first enabled
 * with.
 */
#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/UI.h"

namespace pf {

namespace {
bool Horizontal(int direction) {
  return direction != ScrollbarDirection::kBottomToTop &&
         direction != ScrollbarDirection::kTopToBottom;
}
bool Reversed(int direction) {
  return direction == ScrollbarDirection::kRightToLeft ||
         direction == ScrollbarDirection::kTopToBottom;
}
}  // namespace

void Scrollbar::SetValue(float v) {
  if (!std::isfinite(v)) return;
  const float next = mathf::Clamp01(v);
  const float old = value();
  value_ = next;
  if (next != old) Notify(next);
  UpdateHandle();
}

void Scrollbar::Notify(float v) {
  // Recorded before any subscriber runs, so Update does not report the same value again, and a
  // subscriber that sets another value leaves that newer one here.
  seen_ = v;
  seenSet_ = true;
  // Copies: a subscriber may add or remove subscribers, or change the bindings.
  const std::vector<EventBinding> bindings = onValueChanged;
  for (EventBinding b : bindings) {
    if (b.target.null()) continue;
    // A binding without an argument of its own receives the new value. b is a copy, so the stored
    // binding stays without one.
    if (std::holds_alternative<std::monostate>(b.arg)) b.arg = v;
    Invoke(b);
  }
  const auto listeners = listeners_;
  for (const auto& [id, fn] : listeners)
    if (fn) fn(v);
}

int Scrollbar::AddListener(Listener listener) {
  const int id = nextListenerId_++;
  listeners_.emplace_back(id, std::move(listener));
  return id;
}

void Scrollbar::RemoveListener(int id) {
  std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void Scrollbar::DragBy(Vec2 deltaPixels, const UiRect& trackRect) {
  const bool horizontal = Horizontal(direction);
  const float track = horizontal ? trackRect.width : trackRect.height;
  // The handle travels over the part of the track it does not cover.
  const float travel = track * (1.0f - mathf::Clamp01(size));
  // A handle that fills the track has nowhere to go, and the division below needs a travel above
  // zero.
  if (travel <= 0) return;
  // A 200 pixel track with size 0.25 leaves 150 pixels of travel, so a drag of 30 changes the
  // value by 0.2.
  float step = (horizontal ? deltaPixels.x : deltaPixels.y) / travel;
  if (Reversed(direction)) step = -step;
  SetValue(value() + step);
}

void Scrollbar::UpdateHandle() {
  GameObject* handle = handleRect.get();
  RectTransform* rt = handle ? handle->GetComponent<RectTransform>() : nullptr;
  if (!rt) return;
  const float s = mathf::Clamp01(size);
  const float v = Reversed(direction) ? 1.0f - value() : value();
  // With size 0.25 and v at 1 the handle starts at 0.75 and ends exactly at the track's end.
  const float start = v * (1.0f - s);
  if (Horizontal(direction)) {
    rt->anchorMin = {start, 0};
    rt->anchorMax = {start + s, 1};
  } else {
    rt->anchorMin = {0, start};
    rt->anchorMax = {1, start + s};
  }
}

void Scrollbar::OnEnable() {
  value_ = value();
  // The starting value is not a change, so it is recorded without notifying. A later enable keeps
  // seen_, and Update then reports a value written in between.
  if (!seenSet_) {
    seen_ = value_;
    seenSet_ = true;
  }
  UpdateHandle();
}

void Scrollbar::Update() {
  // A direct write to the field (a script or a tween) is a change like any other.
  const float now = value();
  value_ = now;
  if (now != seen_) Notify(now);
  UpdateHandle();
}

}  // namespace pf
