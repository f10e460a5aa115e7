/*
 * Gives non-scoring presets a default opening: a narrow view at the muzzle, then a brief slowdown
 * at the first detection.
 */
#include "weapon/ActionMovePreset.h"

#include "platform/Log.h"

namespace pf {

namespace {
constexpr float kMuzzleFov = 20.0f;
constexpr float kShortSlowScale = 0.5f;
constexpr float kShortSlowSeconds = 0.3f;
}  // namespace

void ActionMovePreset::Shoot(ObjectHandle bullet) {
  AS_ActionCamera* cam = ActionCam.get();
  if (!cam) return;
  cam->FOVTarget = kMuzzleFov;
  if (bullet.valid()) cam->SetPosition(bullet->position(), false);
}

void ActionMovePreset::FirstDetected(AS_Bullet& bullet, AS_BulletHiter& zone, Vec3 point) {
  AS_ActionCamera* cam = ActionCam.get();
  if (!cam) return;
  // A camera already in action keeps its own time steering.
  if (!cam->InAction) {
    cam->Slowmotion(kShortSlowScale, kShortSlowSeconds);
    if (firstDetectedLog_) log::Info(firstDetectedLog_);
  }
  // The base call still marks the detection and starts the passing watch in both cases.
  AS_ActionPreset::FirstDetected(bullet, zone, point);
}

}  // namespace pf
