#pragma once
// AP_SlowHitPreset: like AP_HitSlowPreset, with its own slow motion at detection and a deeper slow
// motion (0.01) at the hit. It never scores. Owns: its camera offset (ZoomMulti). Callbacks: those
// of AS_ActionPreset.
#include "weapon/AS_ActionPreset.h"

namespace pf {

class AP_SlowHitPreset : public AS_ActionPreset {
  PF_COMPONENT(AP_SlowHitPreset)
 public:
  float ZoomMulti = 1.0f;

  void Shoot(ObjectHandle bullet) override;
  void FirstDetected(AS_Bullet& bullet, AS_BulletHiter& zone, Vec3 point) override;
  void TargetDetected(AS_Bullet& bullet, AS_BulletHiter& zone, Vec3 point) override;
  void TargetHited(AS_Bullet& bullet, AS_BulletHiter& zone, Vec3 point) override;

  static void Describe(TypeBuilder<AP_SlowHitPreset>& t) {
    t.Inherit<AS_ActionPreset>().Field("ZoomMulti", &AP_SlowHitPreset::ZoomMulti);
  }
};

}  // namespace pf
