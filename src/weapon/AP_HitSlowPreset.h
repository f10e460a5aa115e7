#pragma once
// AP_HitSlowPreset: the camera waits at the predicted hit point and time nearly stops (0.02) as the
// bullet arrives. It never scores. Owns: its camera offset (ZoomMulti). Callbacks: those of
// AS_ActionPreset.
#include "weapon/AS_ActionPreset.h"

namespace pf {

class AP_HitSlowPreset : public AS_ActionPreset {
  PF_COMPONENT(AP_HitSlowPreset)
 public:
  float ZoomMulti = 1.0f;

  void Shoot(ObjectHandle bullet) override;
  void FirstDetected(AS_Bullet& bullet, AS_BulletHiter& zone, Vec3 point) override;
  void TargetDetected(AS_Bullet& bullet, AS_BulletHiter& zone, Vec3 point) override;
  void TargetHited(AS_Bullet& bullet, AS_BulletHiter& zone, Vec3 point) override;

  static void Describe(TypeBuilder<AP_HitSlowPreset>& t) {
    t.Inherit<AS_ActionPreset>().Field("ZoomMulti", &AP_HitSlowPreset::ZoomMulti);
  }
};

}  // namespace pf
