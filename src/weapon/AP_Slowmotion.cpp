/*
 * Trails the bullet until it hits. FirstDetected places the camera only while no action runs, and
 * TargetHited ends the action before passing the hit to the base class.
 */
#include "weapon/AP_Slowmotion.h"

#include "weapon/AS_Bullet.h"
#include "weapon/AS_BulletHiter.h"

namespace pf {

void AP_Slowmotion::Shoot(ObjectHandle) {
  AS_ActionCamera* cam = ActionCam.get();
  if (!cam) return;
  cam->InAction = false;
  cam->Follow = false;
  cam->ObjectLookAt = {};
  cam->FOVTarget = 20.0f;
}

void AP_Slowmotion::FirstDetected(AS_Bullet& bullet, AS_BulletHiter& zone, Vec3 point) {
  AS_ActionCamera* cam = ActionCam.get();
  if (!cam) return;
  if (!cam->InAction) {
    cam->Follow = true;
    const GameObject& b = bullet.object();
    // With ZoomMulti 1 this is one unit to the right and two behind.
    cam->SetPosition(b.position() + b.right() * ZoomMulti - b.forward() * 2.0f * ZoomMulti, false);
    cam->Slowmotion(0.1f, 1.0f);
  }
  AS_ActionPreset::FirstDetected(bullet, zone, point);
}

void AP_Slowmotion::TargetHited(AS_Bullet& bullet, AS_BulletHiter& zone, Vec3 point) {
  AS_ActionCamera* cam = ActionCam.get();
  if (!cam) return;
  // Restores the cameras but leaves the slow motion to run out its own duration.
  cam->ClearTarget();
  cam->FOVTarget = cam->fovTemp;
  AS_ActionPreset::TargetHited(bullet, zone, point);
}

}  // namespace pf
