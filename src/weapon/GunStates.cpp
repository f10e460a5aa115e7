// The gun's state machine: cooldown, bolt cycle (spent case, level bullet) and reload.
#include "level/gameplaymanager.h"
#include "level/tagdetection.h"
#include "platform/Time.h"
#include "weapon/AP_BulletFollowPreset.h"
#include "weapon/FPSController.h"
#include "weapon/Gun.h"

namespace pf {

namespace {

constexpr float kBoltFadeSeconds = 0.5f;
constexpr float kIdleFadeSeconds = 0.3f;
constexpr float kBoltSpendsAt = 0.9f;
constexpr float kReloadEndsAt = 0.8f;
// The view rolls while the bolt is worked with the scope open.
constexpr Vec3 kBoltRoll{0, 0, 20};

float NormalizedTime(const Animation& a, const std::string& state) {
  const AnimationState* s = a.GetState(state);
  return s ? s->normalizedTime() : 0.0f;
}

}  // namespace

void Gun::RunState(Animation& a) {
  switch (gunState) {
    case kReady:
      if (AmmoIn > 0) return;
      if (Clip < 1) {
        gunState = kReloadWanted;
        return;
      }
      StartBolt(a);
      return;
    case kCooldown:
      if (Time::time() >= static_cast<double>(cooldowntime) + CooldownTime) gunState = kReady;
      return;
    case kBolt:
      BoltCycle(a);
      return;
    case kReloadWanted:
      StartReload(a);
      return;
    case kReloading:
      Reloading(a);
      return;
    default:
      return;
  }
}

void Gun::StartBolt(Animation& a) {
  a.clip = BoltPose;
  a.CrossFade(BoltPose, kBoltFadeSeconds);
  gunState = kBolt;
  if (Zooming)
    if (FPSController* motor = FPSmotor.get()) motor->localCameraRotationOffset = kBoltRoll;
  PlaySound(SoundBoltStart);
  Clip -= 1;
}

void Gun::BoltCycle(Animation& a) {
  // Read before playing: a bolt clip that ran to its end within one long frame holds time 1, and
  // playing it again would rewind it and miss the end of the cycle.
  const float t = NormalizedTime(a, BoltPose);
  a.Play();
  if (t > BoltTime && !boltout) {
    ThrowShell();
    boltout = true;
  }
  if (t > kBoltSpendsAt) {
    SpendLevelBullet();
    gunState = kReady;
    AmmoIn = 1;
    a.CrossFade(IdlePose, kIdleFadeSeconds);
    PlaySound(SoundBoltEnd);
  }
}

void Gun::SpendLevelBullet() {
  if (tagdetection* score = tagdetection::share.get()) {
    score->MarkShotMissed();
    score->hitcount -= 1;
  }
  if (gameplaymanager* manager = gameplaymanager::instance.get()) {
    manager->bulletcount -= 1;
    manager->CheckGameOver();
  }
  if (AP_BulletFollowPreset* preset = AP_BulletFollowPreset::share.get()) preset->fired = false;
}

void Gun::StartReload(Animation& a) {
  if (!a.GetState(ReloadPose) || (AmmoPack <= 0 && !InfinityAmmo)) {
    gunState = kReady;
    return;
  }
  a.clip = ReloadPose;
  a.CrossFade(ReloadPose, kBoltFadeSeconds);
  gunState = kReloading;
  Zooming = false;
  PlaySound(SoundReloadStart);
}

void Gun::Reloading(Animation& a) {
  if (!a.GetState(ReloadPose)) {
    gunState = kReady;
    return;
  }
  if (a.clip != ReloadPose) {
    a.clip = ReloadPose;
    a.CrossFade(ReloadPose, kBoltFadeSeconds);
  }
  if (NormalizedTime(a, ReloadPose) <= kReloadEndsAt) return;
  gunState = kReady;
  if (InfinityAmmo) {
    Clip = ClipSize;
  } else if (AmmoPack >= ClipSize) {
    Clip = ClipSize;
    AmmoPack -= ClipSize;
  } else {
    Clip = AmmoPack;
    AmmoPack = 0;
  }
  if (Clip >= 1) {
    a.CrossFade(IdlePose, kIdleFadeSeconds);
    PlaySound(SoundReloadEnd);
  }
}

}  // namespace pf
