#pragma once
// AS_ActionPreset: base of the action camera's presets. A preset decides what the camera does at
// each moment of a bullet's life; the bullet calls its five slots in this order: Shoot,
// FirstDetected, TargetDetected, TargetHited, OnBulletDestroy.
// Owns: the handle of its camera (`ActionCam`, found at the first frame when the scene leaves it
// unset) and the passing watches it starts. Callbacks: Start.
// Invariant: every slot does nothing without a camera.
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "weapon/AS_ActionCamera.h"

namespace pf {

class AS_Bullet;
class AS_BulletHiter;

class AS_ActionPreset : public Component {
  PF_COMPONENT(AS_ActionPreset)
 public:
  Ref<AS_ActionCamera> ActionCam;

  void Start() override;
  // Finds the scene's action camera when none is set.
  void FindCamera();

  virtual void Shoot(ObjectHandle bullet);
  virtual void FirstDetected(AS_Bullet& bullet, AS_BulletHiter& zone, Vec3 point);
  virtual void TargetDetected(AS_Bullet& bullet, AS_BulletHiter& zone, Vec3 point);
  virtual void TargetHited(AS_Bullet& bullet, AS_BulletHiter& zone, Vec3 point);
  virtual void OnBulletDestroy();

  static void Describe(TypeBuilder<AS_ActionPreset>& t) {
    t.Field("ActionCam", &AS_ActionPreset::ActionCam)
        .Op("OnBulletDestroy", &AS_ActionPreset::OnBulletDestroy);
  }

 protected:
  // Watches a first-detected bullet: once it moves away from where the zone stood, it has passed
  // it without a hit, and the view goes back to the player.
  Routine checkBulletPassing(ObjectHandle bullet, ObjectHandle zone);
};

}  // namespace pf
