/*
 * Turns the camera to the zone at detection and asks for two seconds of that view; the hit drops
 * the look target and restores the field of view. Both handlers finish in the base class unless
 * there is no camera.
 */
#include "weapon/AP_FastHit.h"

#include "platform/Log.h"
#include "weapon/AS_Bullet.h"
#include "weapon/AS_BulletHiter.h"

namespace pf {

void AP_FastHit::TargetDetected(AS_Bullet& bullet, AS_BulletHiter& zone, Vec3 point) {
  AS_ActionCamera* cam = ActionCam.get();
  if (!cam) {
    log::Info("No canera5");
    return;
  }
  cam->ObjectLookAt = zone.gameObject();
  cam->Follow = false;
  // Slowmotion only sets a goal, so time eases to 0.2 rather than jumping.
  cam->Slowmotion(0.2f, 0.2f);
  cam->SetPositionDistance(zone.object().position(), false);
  cam->ActionBullet(2.0f);
  log::Info(">>>" + (cam->ObjectLookAt.valid() ? cam->ObjectLookAt->name() : std::string("null")));
  AS_ActionPreset::TargetDetected(bullet, zone, point);
  log::Info("Fast Hit...");
}

void AP_FastHit::TargetHited(AS_Bullet& bullet, AS_BulletHiter& zone, Vec3 point) {
  AS_ActionCamera* cam = ActionCam.get();
  if (!cam) return;
  if (!cam->Detected) cam->SetPositionDistance(zone.object().position(), false);
  cam->Follow = false;
  cam->ObjectLookAt = {};
  cam->FOVTarget = cam->fovTemp;
  AS_ActionPreset::TargetHited(bullet, zone, point);
}

}  // namespace pf
