/*
 * Passes the player's commands to the current gun and switches between guns. Start gives the guns
 * the shared camera before it chooses one, because choosing writes the gun's fovTemp into that
 * camera.
 */
#include "weapon/GunHanddle.h"

#include "weapon/FPSController.h"

namespace pf {

void GunHanddle::Start() {
  // A list filled in the scene is kept; otherwise child guns are collected, inactive ones
  // included.
  if (Guns.empty())
    for (Gun* g : object().GetComponentsInChildren<Gun>(true)) Guns.push_back(RefTo(g));
  const Camera* view = FPScamera.get();
  for (const Ref<Gun>& ref : Guns) {
    Gun* g = ref.get();
    if (!g) continue;
    if (view) {
      g->NormalCamera = FPScamera;
      g->fovTemp = view->fieldOfView;
    }
  }
  SwitchGun(0);
}

void GunHanddle::Shoot() {
  if (Gun* g = CurrentGun.get()) g->Shoot();
}

void GunHanddle::ZoomAdjust(int delta) {
  if (Gun* g = CurrentGun.get()) g->ZoomDelta(delta);
}

// Opens or closes the scope at the present magnification, while ZoomToggle also steps through the
// list.
void GunHanddle::Zoom() {
  if (Gun* g = CurrentGun.get()) g->Zooming = !g->Zooming;
}

void GunHanddle::ZoomToggle() {
  if (Gun* g = CurrentGun.get()) g->ZoomToggle();
}

void GunHanddle::Reload() {
  if (Gun* g = CurrentGun.get()) g->Reload();
}

void GunHanddle::OffsetAdjust(Vec2 d) {
  if (Gun* g = CurrentGun.get()) g->OffsetAdjust(d);
}

void GunHanddle::HoldBreath(int v) {
  if (Gun* g = CurrentGun.get())
    if (FPSController* motor = g->FPSmotor.get())
      motor->breathHolderValtarget = static_cast<float>(v);
}

void GunHanddle::SwitchGun(int index) {
  const Camera* view = FPScamera.get();
  // Without an enabled view nothing changes, not even the current gun.
  if (!view || !view->enabled()) return;
  for (const Ref<Gun>& g : Guns)
    if (Gun* gun = g.get()) gun->SetActive(false);
  // An index out of range leaves the listed guns switched off and GunIndex as it was.
  if (index < 0 || static_cast<size_t>(index) >= Guns.size()) return;
  GunIndex = index;
  CurrentGun = Guns[static_cast<size_t>(index)];
  if (Gun* gun = CurrentGun.get()) gun->SetActive(true);
}

void GunHanddle::SwitchGun() {
  const int next = GunIndex + 1;
  // With three guns, index 2 steps to 3 and wraps to 0. An empty list also gives 0, which the
  // range check then refuses.
  SwitchGun(static_cast<size_t>(next) >= Guns.size() ? 0 : next);
}

}  // namespace pf
