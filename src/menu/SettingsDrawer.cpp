/*
 * Moves `progress_` toward the animator's flag each frame and places the drawer from it, so a flag
 * flipped mid-slide turns the drawer back from where it is.
 */
#include "menu/SettingsDrawer.h"

#include "platform/GameObject.h"
#include "platform/Time.h"

namespace pf {

bool SettingsDrawer::WantsOpen() const {
  return animator && animator->GetBool(parameter);
}

void SettingsDrawer::Start() {
  progress_ = WantsOpen() ? 1.0f : 0.0f;
  Place();
}

void SettingsDrawer::Update() {
  const float target = WantsOpen() ? 1.0f : 0.0f;
  // With 0.25 seconds, a frame of 0.05 seconds moves 0.2, so a full slide takes five frames. A
  // zero or negative duration finishes in one frame and avoids the division.
  const float step = slideSeconds > 0 ? Time::unscaledDeltaTime() / slideSeconds : 1.0f;
  progress_ = mathf::MoveTowards(progress_, target, step);
  Place();
}

void SettingsDrawer::Place() {
  RectTransform* rect = drawer.get();
  if (!rect) return;
  rect->anchoredPosition = {mathf::LerpUnclamped(closedPosition.x, openPosition.x, progress_),
                            mathf::LerpUnclamped(closedPosition.y, openPosition.y, progress_)};
  if (GameObject* o = rect->gameObject().get()) {
    const bool shown = progress_ > 0.0f;
    if (o->activeSelf() != shown) o->SetActive(shown);
  }
}

}  // namespace pf
