/*
 * Slows time in three stages as the bullet nears its target: an eased 0.5 at the first detection,
 * 0.02 at once when the target is detected, and 0.03 at the hit. The camera stands off from the
 * hit point meanwhile, and each of the last two stages restarts the three-second action.
 */
#include "weapon/AP_HitSlowPreset.h"

#include "platform/Log.h"
#include "weapon/AS_Bullet.h"
#include "weapon/AS_BulletHiter.h"
#include "weapon/ActionPresetMoves.h"

namespace pf {

void AP_HitSlowPreset::Shoot(ObjectHandle bullet) {
  if (AS_ActionCamera* cam = ActionCam.get()) preset_moves::WatchFromMuzzle(*cam, bullet);
}

void AP_HitSlowPreset::FirstDetected(AS_Bullet& bullet, AS_BulletHiter& zone, Vec3 point) {
  AS_ActionCamera* cam = ActionCam.get();
  if (!cam) return;
  // An action already running keeps its own time scale.
  if (!cam->InAction) cam->Slowmotion(0.5f, 0.3f);
  AS_ActionPreset::FirstDetected(bullet, zone, point);
}

void AP_HitSlowPreset::TargetDetected(AS_Bullet& bullet, AS_BulletHiter& zone, Vec3 point) {
  AS_ActionCamera* cam = ActionCam.get();
  if (!cam) {
    log::Info("No Camera4");
    return;
  }
  cam->lookAtPosition = point;
  cam->Follow = false;
  cam->SlowmotionNow(0.02f, 3.0f);
  cam->SetPositionDistance(point, false);
  cam->ActionBullet(3.0f);
  // The zoom follows the time scale: at 0.02 the camera closes only 1% of the gap to 35 per
  // physics step.
  cam->FOVTarget = 35.0f;
  AS_ActionPreset::TargetDetected(bullet, zone, point);
  log::Info("Target Hitted...3");
}

void AP_HitSlowPreset::TargetHited(AS_Bullet& bullet, AS_BulletHiter& zone, Vec3 point) {
  AS_ActionCamera* cam = ActionCam.get();
  if (!cam) {
    log::Info("NO Camera3");
    return;
  }
  if (!cam->Detected) cam->SetPositionDistance(point, false);
  cam->ActionBullet(3.0f);
  cam->SlowmotionNow(0.03f, 2.0f);
  cam->Follow = false;
  cam->ObjectLookAt = {};
  AS_ActionPreset::TargetHited(bullet, zone, point);
  log::Info("Target Hitted...2");
}

}  // namespace pf
