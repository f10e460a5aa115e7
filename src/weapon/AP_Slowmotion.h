#pragma once
// AP_Slowmotion: follows the bullet from behind in a one-second slow motion and gives the view back
// at the hit. It never scores. Owns: its camera offset (ZoomMulti). Callbacks: those of
// AS_ActionPreset.
#include "weapon/AS_ActionPreset.h"

namespace pf {

class AP_Slowmotion : public AS_ActionPreset {
  PF_COMPONENT(AP_Slowmotion)
 public:
  float ZoomMulti = 1.0f;

  void Shoot(ObjectHandle bullet) override;
  void FirstDetected(AS_Bullet& bullet, AS_BulletHiter& zone, Vec3 point) override;
  void TargetDetected(AS_Bullet& bullet, AS_BulletHiter& zone, Vec3 point) override;
  void TargetHited(AS_Bullet& bullet, AS_BulletHiter& zone, Vec3 point) override;

  static void Describe(TypeBuilder<AP_Slowmotion>& t) {
    t.Inherit<AS_ActionPreset>().Field("ZoomMulti", &AP_Slowmotion::ZoomMulti);
  }
};

}  // namespace pf
