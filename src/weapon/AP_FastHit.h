#pragma once
// AP_FastHit: a quick look at the zone: a short slow motion at detection, then the camera jumps to
// a distance from the zone for two seconds. It never scores. Owns: nothing beyond
// ActionMovePreset. Callbacks: those of AS_ActionPreset.
#include "weapon/ActionMovePreset.h"

namespace pf {

class AP_FastHit : public ActionMovePreset {
  PF_COMPONENT(AP_FastHit)
 public:
  void TargetDetected(AS_Bullet& bullet, AS_BulletHiter& zone, Vec3 point) override;
  void TargetHited(AS_Bullet& bullet, AS_BulletHiter& zone, Vec3 point) override;

  static void Describe(TypeBuilder<AP_FastHit>& t) { t.Inherit<ActionMovePreset>(); }
};

}  // namespace pf
