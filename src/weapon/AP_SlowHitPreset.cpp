/*
 * Moves from watching the shot at the muzzle to a held view of the hit point, with time slowing
 * from 0.5 through 0.02 to 0.01. The detection and hit handlers set up the camera before calling
 * AS_ActionPreset, so the base class works on the new state; without a camera they return before
 * it.
 */
#include "weapon/AP_SlowHitPreset.h"

#include "platform/Log.h"
#include "weapon/AS_Bullet.h"
#include "weapon/AS_BulletHiter.h"
#include "weapon/ActionPresetMoves.h"

namespace pf {

void AP_SlowHitPreset::Shoot(ObjectHandle bullet) {
  if (AS_ActionCamera* cam = ActionCam.get()) preset_moves::WatchFromMuzzle(*cam, bullet);
}

void AP_SlowHitPreset::FirstDetected(AS_Bullet& bullet, AS_BulletHiter& zone, Vec3 point) {
  AS_ActionCamera* cam = ActionCam.get();
  if (!cam) return;
  if (!cam->InAction) {
    cam->Slowmotion(0.5f, 0.3f);
    log::Info("Cam Slow Motion....");
  }
  AS_ActionPreset::FirstDetected(bullet, zone, point);
}

void AP_SlowHitPreset::TargetDetected(AS_Bullet& bullet, AS_BulletHiter& zone, Vec3 point) {
  AS_ActionCamera* cam = ActionCam.get();
  if (!cam) {
    log::Info("No Camera4");
    return;
  }
  cam->lookAtPosition = point;
  cam->Follow = false;
  cam->SlowmotionNow(0.02f, 3.0f);
  cam->SetPositionDistance(point, false);
  // Starts the camera's three-second deadline; the hit starts it again.
  cam->ActionBullet(3.0f);
  cam->FOVTarget = 35.0f;
  AS_ActionPreset::TargetDetected(bullet, zone, point);
  log::Info("Target detected....");
}

void AP_SlowHitPreset::TargetHited(AS_Bullet& bullet, AS_BulletHiter& zone, Vec3 point) {
  AS_ActionCamera* cam = ActionCam.get();
  if (!cam) return;
  // Keeps the camera where it stands if Detected is set, avoiding a second jump.
  if (!cam->Detected) cam->SetPositionDistance(point, false);
  cam->ActionBullet(3.0f);
  cam->SlowmotionNow(0.01f, 3.0f);
  cam->Follow = false;
  cam->ObjectLookAt = {};
  AS_ActionPreset::TargetHited(bullet, zone, point);
  log::Info("Target Hitted....");
}

}  // namespace pf
