#pragma once
// AP_FastHit: a quick look at the zone: a short slow motion at detection, then the camera jumps to
// a distance from the zone for two seconds. It never scores. Owns: its camera offset (ZoomMulti).
// Callbacks: those of AS_ActionPreset.
#include "weapon/AS_ActionPreset.h"

namespace pf {

class AP_FastHit : public AS_ActionPreset {
  PF_COMPONENT(AP_FastHit)
 public:
  float ZoomMulti = 1.0f;

  void Shoot(ObjectHandle bullet) override;
  void FirstDetected(AS_Bullet& bullet, AS_BulletHiter& zone, Vec3 point) override;
  void TargetDetected(AS_Bullet& bullet, AS_BulletHiter& zone, Vec3 point) override;
  void TargetHited(AS_Bullet& bullet, AS_BulletHiter& zone, Vec3 point) override;

  static void Describe(TypeBuilder<AP_FastHit>& t) {
    t.Inherit<AS_ActionPreset>().Field("ZoomMulti", &AP_FastHit::ZoomMulti);
  }
};

}  // namespace pf
