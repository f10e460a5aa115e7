#pragma once
// GunHanddle: the player's gun owner. Keeps the list of guns, makes one of them current and
// forwards the player's commands to it.
// Owns: the gun list and the current index. Callbacks: Start (collects the guns, hands them the
// view camera, chooses gun 0).
// Invariants: at most one gun is Active; every command does nothing without a current gun.
#include <vector>

#include "platform/Camera.h"
#include "platform/Component.h"
#include "weapon/Gun.h"

namespace pf {

class GunHanddle : public Component {
  PF_COMPONENT(GunHanddle)
 public:
  Ref<Camera> FPScamera;
  std::vector<Ref<Gun>> Guns;
  int GunIndex = 0;
  Ref<Gun> CurrentGun;

  void Start() override;

  void Shoot();
  void ZoomAdjust(int delta);
  void Zoom();
  void ZoomToggle();
  void Reload();
  void OffsetAdjust(Vec2 d);
  void HoldBreath(int v);
  void SwitchGun(int index);
  void SwitchGun();

  static void Describe(TypeBuilder<GunHanddle>& t) {
    t.Field("FPScamera", &GunHanddle::FPScamera)
        .Field("Guns", &GunHanddle::Guns)
        .Field("GunIndex", &GunHanddle::GunIndex)
        .Field("CurrentGun", &GunHanddle::CurrentGun)
        .Op("Shoot", &GunHanddle::Shoot)
        .Op("ZoomAdjust", &GunHanddle::ZoomAdjust)
        .Op("Zoom", &GunHanddle::Zoom)
        .Op("ZoomToggle", &GunHanddle::ZoomToggle)
        .Op("Reload", &GunHanddle::Reload)
        .Op("HoldBreath", &GunHanddle::HoldBreath)
        .Op("SwitchGun", static_cast<void (GunHanddle::*)(int)>(&GunHanddle::SwitchGun))
        // Bindings look operations up by name alone, so the argument-less overload that steps to
        // the next gun needs a name of its own.
        .Op("SwitchNextGun", static_cast<void (GunHanddle::*)()>(&GunHanddle::SwitchGun));
  }
};

}  // namespace pf
