/*
 * Turns the events of a bullet's life into writes to the action camera's public fields, which the
 * camera reads in its own callbacks. Detection slots mark the camera and give it the zone's root
 * object, a hit stores its point and raises `HitTarget`, and the end of the bullet releases the
 * view only if that flag is still down. TargetHited must therefore run before OnBulletDestroy.
 */
#include "weapon/AS_ActionPreset.h"

#include "level/GameUI.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "weapon/AS_Bullet.h"
#include "weapon/AS_BulletHiter.h"

namespace pf {

namespace {
// Real seconds: under bullet time a game-time wait would stretch twenty-fold.
constexpr double kPassedDelaySeconds = 0.05;
}  // namespace

void AS_ActionPreset::Start() {
  FindCamera();
}

void AS_ActionPreset::FindCamera() {
  if (ActionCam.valid()) return;
  ActionCam = RefTo(scene::FindObjectOfType<AS_ActionCamera>());
}

void AS_ActionPreset::Shoot(ObjectHandle) {}

void AS_ActionPreset::FirstDetected(AS_Bullet& bullet, AS_BulletHiter& zone, Vec3) {
  AS_ActionCamera* cam = ActionCam.get();
  if (!cam) return;
  cam->Detected = true;
  cam->ObjectLookAtRoot = zone.RootObject;
  StartRoutine(checkBulletPassing(bullet.gameObject(), zone.gameObject()));
}

// Unlike FirstDetected it starts no passing watch, so a bullet's short look-ahead adds no second
// one.
void AS_ActionPreset::TargetDetected(AS_Bullet&, AS_BulletHiter& zone, Vec3) {
  AS_ActionCamera* cam = ActionCam.get();
  if (!cam) return;
  cam->Detected = true;
  cam->ObjectLookAtRoot = zone.RootObject;
}

void AS_ActionPreset::TargetHited(AS_Bullet&, AS_BulletHiter&, Vec3 point) {
  AS_ActionCamera* cam = ActionCam.get();
  if (!cam) return;
  cam->PositionHit = point;
  cam->HitTarget = true;
}

void AS_ActionPreset::OnBulletDestroy() {
  AS_ActionCamera* cam = ActionCam.get();
  if (!cam) return;
  if (!cam->HitTarget) {
    // ClearTarget comes first, so the normal speed of 1.0 is what this call leaves as the time
    // target.
    cam->ClearTarget();
    cam->timeSetByASK = true;
    cam->timeScaleTarget = 1.0f;
  }
}

Routine AS_ActionPreset::checkBulletPassing(ObjectHandle bullet, ObjectHandle zone) {
  if (!bullet.valid() || !zone.valid()) {
    log::Info("Bullet Passed");
    co_return;
  }
  // The zone's position is taken once, so a target that moves later doesn't affect the test.
  const Vec3 p = zone->position();
  float distance = Vec3::Distance(bullet->position(), p);
  while (bullet.valid() && !bullet->destroyed()) {
    co_await wait::NextFrame();
    if (!bullet.valid() || bullet->destroyed()) break;
    const float now = Vec3::Distance(bullet->position(), p);
    // Distances of 120, 80 and then 85 end the watch at 85; an equal distance, as in a frozen
    // frame, keeps it going. The short wait gives a hit time to register in `hitted` before the
    // view is released.
    if (now > distance) {
      co_await wait::RealSeconds(kPassedDelaySeconds);
      const GameUI* screens = GameUI::instance.get();
      if (!(screens && screens->hitted)) OnBulletDestroy();
      break;
    }
    distance = now;
  }
  log::Info("Bullet Passed");
}

}  // namespace pf
