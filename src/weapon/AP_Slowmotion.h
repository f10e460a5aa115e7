#pragma once
// AP_Slowmotion: follows the bullet from behind in a one-second slow motion and gives the view back
// at the hit. It never scores. Owns: nothing beyond ActionMovePreset, whose shot and first
// detection it replaces. Callbacks: those of AS_ActionPreset.
#include "weapon/ActionMovePreset.h"

namespace pf {

class AP_Slowmotion : public ActionMovePreset {
  PF_COMPONENT(AP_Slowmotion)
 public:
  void Shoot(ObjectHandle bullet) override;
  void FirstDetected(AS_Bullet& bullet, AS_BulletHiter& zone, Vec3 point) override;
  void TargetHited(AS_Bullet& bullet, AS_BulletHiter& zone, Vec3 point) override;

  static void Describe(TypeBuilder<AP_Slowmotion>& t) { t.Inherit<ActionMovePreset>(); }
};

}  // namespace pf
