/*
 * Moves the bar after its followed object once a frame, from a routine started each time the bar
 * is enabled.
 */
#include "level/HealthBar.h"

#include "platform/GameObject.h"

namespace pf {

namespace {
constexpr float kAboveUnits = 300.0f;
}

void HealthBar::OnEnable() {
  const ObjectHandle child = object().childCount() > 0 ? object().GetChild(0) : ObjectHandle{};
  fillImage = child.valid() ? child->GetRef<Image>() : Ref<Image>{};
  StartRoutine(Follow());
}

Routine HealthBar::Follow() {
  for (;;) {
    const GameObject* followed = healthBarPlayer.get();
    if (followed) object().SetPosition(followed->position() + Vec3{0, kAboveUnits, 0});
    const Image* fill = fillImage.get();
    // A missing image does not hide the bar; a fill at or below zero, or a lost object, does.
    if ((fill && fill->fillAmount <= 0) || !followed || followed->destroyed()) {
      object().SetActive(false);
      co_return;
    }
    co_await wait::NextFrame();
  }
}

}  // namespace pf
