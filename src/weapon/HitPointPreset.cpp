/*
 * Moves the action camera to the hit point and slows time, first when the flight detects a target
 * and again when the bullet hits. Both slots set up the camera before calling the AS_ActionPreset
 * version and end by logging a line from moves_.
 */
#include "weapon/HitPointPreset.h"

#include "platform/Log.h"

namespace pf {

namespace {
constexpr float kDetectedScale = 0.02f;
constexpr float kDetectedSeconds = 3.0f;
constexpr float kActionSeconds = 3.0f;
constexpr float kDetectedFov = 35.0f;
}  // namespace

void HitPointPreset::TargetDetected(AS_Bullet& bullet, AS_BulletHiter& zone, Vec3 point) {
  AS_ActionCamera* cam = ActionCam.get();
  if (!cam) {
    log::Info("No Camera4");
    return;
  }
  cam->lookAtPosition = point;
  cam->Follow = false;
  // At this scale time runs at a fiftieth of its normal speed.
  cam->SlowmotionNow(kDetectedScale, kDetectedSeconds);
  cam->SetPositionDistance(point, false);
  cam->ActionBullet(kActionSeconds);
  cam->FOVTarget = kDetectedFov;
  AS_ActionPreset::TargetDetected(bullet, zone, point);
  log::Info(moves_.detectedLog);
}

void HitPointPreset::TargetHited(AS_Bullet& bullet, AS_BulletHiter& zone, Vec3 point) {
  AS_ActionCamera* cam = ActionCam.get();
  if (!cam) {
    if (moves_.noCameraHitLog) log::Info(moves_.noCameraHitLog);
    return;
  }
  // A camera already marked Detected keeps its place; otherwise it is placed now.
  if (!cam->Detected) cam->SetPositionDistance(point, false);
  cam->ActionBullet(kActionSeconds);
  cam->SlowmotionNow(moves_.hitScale, moves_.hitSeconds);
  cam->Follow = false;
  cam->ObjectLookAt = {};
  AS_ActionPreset::TargetHited(bullet, zone, point);
  log::Info(moves_.hitLog);
}

}  // namespace pf
