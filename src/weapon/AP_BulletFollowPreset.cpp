/*
 * Carries one shot from firing to scoring. Shoot resets the shot's flags, FirstDetected sets
 * `detected` when it takes over an idle camera, and TargetHited scores through ScoreHit only if
 * that flag is set and the level is running; otherwise it shows the impact briefly and lets the
 * view end. The level reads the results through ShotReport. Without an ActionCam the detection and
 * hit handlers return before the base class handler runs.
 */
#include "weapon/AP_BulletFollowPreset.h"

#include "weapon/ShotFeedback.h"

#include "level/GameManager.h"
#include "level/gameplaymanager.h"
#include "level/tagdetection.h"
#include "platform/Log.h"
#include "weapon/AS_Bullet.h"
#include "weapon/AS_BulletHiter.h"

namespace pf {

namespace {

constexpr float kShotFov = 70.0f;
constexpr float kDetectedScale = 0.1f;
constexpr float kFlightDetectedScale = 0.05f;
constexpr float kSlowSeconds = 5.0f;
constexpr float kFollowSeconds = 10.0f;
constexpr float kAfterHitSeconds = 1.0f;
constexpr float kFollowLengthMult = 0.2f;
constexpr float kMissFov = 20.0f;

// Without a GameManager the level counts as not paused.
bool LevelPaused() {
  const GameManager* controls = GameManager::instance.get();
  return controls && controls->gamePaused;
}

}  // namespace

void AP_BulletFollowPreset::Start() {
  share = RefTo(this);
  ShotReport::Register(*this);
  AS_ActionPreset::Start();
}

Vec3 AP_BulletFollowPreset::BesideBullet(const AS_Bullet& bullet) const {
  const GameObject& b = bullet.object();
  return b.position() + b.right() * ZoomMulti - b.forward() * ZoomMulti;
}

void AP_BulletFollowPreset::Shoot(ObjectHandle bullet) {
  AS_ActionCamera* cam = ActionCam.get();
  if (!cam) return;
  fired = true;
  detected = hit = false;
  // Releases the camera from an earlier action, since FirstDetected takes it over only while
  // InAction is false.
  cam->InAction = false;
  cam->FOVTarget = kShotFov;
  cam->ObjectLookAt = bullet;
  if (bullet.valid()) cam->SetPosition(bullet->position(), false);
}

void AP_BulletFollowPreset::FirstDetected(AS_Bullet& bullet, AS_BulletHiter& zone, Vec3 point) {
  AS_ActionCamera* cam = ActionCam.get();
  if (!cam) return;
  if (GameManager* controls = GameManager::instance.get()) controls->bulletMovement();
  if (!cam->InAction && !LevelPaused()) {
    cam->ObjectLookAt = bullet.gameObject();
    cam->Follow = true;
    // ActionBullet sets InAction, so while the action lasts further zones skip this block but
    // still reach the base class.
    cam->ActionBullet(kFollowSeconds);
    cam->SlowmotionNow(kDetectedScale, kSlowSeconds);
    cam->LengthMult = kFollowLengthMult;
    // Detected is passed as the blend flag: while it is false the camera jumps to the bullet
    // instead of gliding.
    cam->SetPosition(BesideBullet(bullet), cam->Detected);
    detected = true;
    log::Info("Bullet Target detected...2");
  }
  AS_ActionPreset::FirstDetected(bullet, zone, point);
}

void AP_BulletFollowPreset::TargetDetected(AS_Bullet& bullet, AS_BulletHiter& zone, Vec3 point) {
  AS_ActionCamera* cam = ActionCam.get();
  if (!cam) {
    log::Info("No Camera..");
    return;
  }
  if (!cam->HitTarget && !LevelPaused()) {
    cam->Follow = true;
    cam->ActionBullet(kFollowSeconds);
    cam->SlowmotionNow(kFlightDetectedScale, kSlowSeconds);
    cam->LengthMult = kFollowLengthMult;
    cam->SetPosition(BesideBullet(bullet), cam->Detected);
  }
  AS_ActionPreset::TargetDetected(bullet, zone, point);
}

void AP_BulletFollowPreset::TargetHited(AS_Bullet& bullet, AS_BulletHiter& zone, Vec3 point) {
  AS_ActionCamera* cam = ActionCam.get();
  if (!cam) return;
  if (detected && !LevelPaused()) {
    cam->ActionBullet(kAfterHitSeconds);
    cam->ObjectLookAt = {};
    cam->SlowmotionNow(1.0f, kFollowSeconds);
    cam->Follow = false;
    // Makes the present spot the goal, so the camera stops gliding towards the bullet.
    cam->SetPosition(cam->object().position(), cam->Detected);
    cam->ResetFOV();
    // Runs first because the feedback below takes tablepoints from the score keeper that ScoreHit
    // has just run.
    ScoreHit(zone.object().tag(), zone.object().parent());
    if (const tagdetection* score = tagdetection::share.get())
      if (ShotFeedback* feedback = ShotFeedback::instance.get())
        feedback->Scored(point, -bullet.object().forward(), zone.gameObject(), score->tablepoints);
    log::Info("Bullet Following...");
  } else {
    cam->FOVTarget = kMissFov;
    // A duration of 0 makes the camera's next Update clear the action and restore the other
    // cameras.
    cam->ActionBullet(0.0f);
    cam->ObjectLookAt = {};
    cam->SlowmotionNow(1.0f, 0.0f);
    cam->Follow = false;
    cam->SetPosition(point - bullet.object().forward() * 5.0f * ZoomMulti, false);
    cam->lookAtPosition = point;
    log::Info("Bullet not following...");
  }
  AS_ActionPreset::TargetHited(bullet, zone, point);
}

void AP_BulletFollowPreset::ScoreHit(const std::string& zoneTag, ObjectHandle zoneParent) {
  newtarget = zoneTag;
  parentobject = zoneParent;
  // Without a score keeper the hit is still marked and the status check still runs.
  if (tagdetection* score = tagdetection::share.get()) {
    score->CheckTag();
    score->ChooseScoreBoard();
  }
  hit = true;
  if (gameplaymanager* manager = gameplaymanager::instance.get()) manager->GameStatus();
}

}  // namespace pf
