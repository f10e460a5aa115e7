/*
 * Flies one bullet and tells the camera preset about the zones in its way. Awake finds the preset
 * and announces the shot; Start makes the first sweep, searches far ahead only if that sweep hit
 * nothing, and launches the body. Each FixedUpdate then steers, sweeps the path with RayShoot and
 * looks a short way ahead until something is hit. `targetLocked` ties these steps together: the
 * arc prediction sets it, homing follows it, and a running detection or a hit clears it.
 */
#include "weapon/AS_Bullet.h"

#include <algorithm>

#include "level/GameManager.h"
#include "platform/Log.h"
#include "platform/Render.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "weapon/AS_ActionCamera.h"
#include "weapon/AS_ActionPreset.h"
#include "weapon/AS_BulletHiter.h"
#include "weapon/BallisticPrediction.h"

namespace pf {

namespace {

constexpr float kStillSpeed = 0.00001f;
// Stands in for a frame without movement; RayShoot raises it to its own minimum length in any
// case.
constexpr float kStillFrameDistance = 0.2f;

// Gives a zero vector at or below kStillSpeed instead of dividing by almost nothing. Callers must
// test for zero before building a rotation from the result.
Vec3 DirectionOf(Vec3 v) {
  const float m = v.Magnitude();
  return m > kStillSpeed ? v / m : Vec3{};
}

}  // namespace

// The body, camera and preset references and `hittedList` are not registered: Awake looks up the
// first three, and RayShoot fills the list during flight.
void AS_Bullet::Describe(TypeBuilder<AS_Bullet>& t) {
  t.Field("ParticleHit", &AS_Bullet::ParticleHit)
      .Field("ParticleSticky", &AS_Bullet::ParticleSticky)
      .Field("Homing", &AS_Bullet::Homing)
      .Field("Damage", &AS_Bullet::Damage)
      .Field("DamageMethodName", &AS_Bullet::DamageMethodName)
      .Field("DoHitMethodName", &AS_Bullet::DoHitMethodName)
      .Field("MuzzleVelocity", &AS_Bullet::MuzzleVelocity)
      .Field("LifeTime", &AS_Bullet::LifeTime)
      .Field("DestroyDuration", &AS_Bullet::DestroyDuration)
      .Field("HitForce", &AS_Bullet::HitForce)
      .Field("HitCountMax", &AS_Bullet::HitCountMax)
      .Field("DestroyWhenHit", &AS_Bullet::DestroyWhenHit)
      .Field("RunningRaylength", &AS_Bullet::RunningRaylength)
      .Field("FirstRaylength", &AS_Bullet::FirstRaylength)
      .Field("DetectorLength", &AS_Bullet::DetectorLength)
      .Field("IgnoreTag", &AS_Bullet::IgnoreTag)
      .Field("DestroyerTag", &AS_Bullet::DestroyerTag)
      .Field("WindSpeed", &AS_Bullet::WindSpeed)
      .Field("lineRenderer", &AS_Bullet::lineRenderer)
      .Field("hited", &AS_Bullet::hited)
      .Field("firsthited", &AS_Bullet::firsthited)
      .Field("destroyed", &AS_Bullet::destroyed)
      .Field("pointShoot", &AS_Bullet::pointShoot)
      .Field("initialPosition", &AS_Bullet::initialPosition)
      .Field("initialVelocity", &AS_Bullet::initialVelocity)
      .Field("initialDirection", &AS_Bullet::initialDirection)
      .Field("targetLocked", &AS_Bullet::targetLocked)
      .Field("targetLockedOffset", &AS_Bullet::targetLockedOffset)
      .Field("showBlood", &AS_Bullet::showBlood)
      .Field("runningmMagnitude", &AS_Bullet::runningmMagnitude)
      .Field("latestPosition", &AS_Bullet::latestPosition)
      .Field("hitcount", &AS_Bullet::hitcount)
      .Field("targetdetected", &AS_Bullet::targetdetected);
}

void AS_Bullet::Awake() {
  GameObject& self = object();
  rigidBodyComp = self.GetRef<Rigidbody>();
  targetLocked = {};
  // Taken here rather than in Start; the first sweep, the shot cone, the hit ordering and the
  // predicted arc all measure from this point.
  initialPosition = self.position();
  const GameManager* controls = GameManager::instance.get();
  GameObject* camObject = controls ? controls->actionCamera.get() : nullptr;
  // If the manager, its camera object or the preset is absent, `actionPreset` stays empty and the
  // bullet flies without camera calls, since each later use tests it.
  if (AS_ActionCamera* cam = camObject ? camObject->GetComponent<AS_ActionCamera>() : nullptr) {
    actioncam = RefTo(cam);
    if (AS_ActionPreset* preset = cam->GetPresets()) {
      actionPreset = RefTo(preset);
      preset->Shoot(gameObject());
    }
  }
  if (Renderer* r = self.GetComponent<Renderer>()) r->SetEnabled(true);
}

// The direction and initial velocity must be set before the sweep and the prediction, which read
// them. The body gets its velocity only at the end, so neither may rely on the body for it.
void AS_Bullet::Start() {
  GameObject& self = object();
  initialDirection = self.forward();
  initialVelocity = initialDirection * MuzzleVelocity;
  pointShoot = latestPosition = self.position();
  Rigidbody* body = rigidBodyComp.get();
  if (body) {
    body->mass = 1.0f;
    // The predicted arc has no drag term, so drag on the body would pull the flight away from it.
    body->drag = 0.0f;
    body->angularDrag = 0.0f;
  }
  // Cleared before the sweep because ProcessHit sets these flags again when the muzzle ray hits
  // something.
  hited = firsthited = destroyed = false;
  if (!RayShoot(true)) {
    // A falling bullet needs the stepped arc; without gravity or a body, a straight ray along the
    // forward axis is used. Only the arc search locks a target for homing.
    if (body && body->useGravity) {
      log::Info("shoot");
      PredictionTrajectory();
    } else {
      FirstDetectTarget();
    }
  }
  scene::Destroy(gameObject(), LifeTime);
  if (body) body->velocity = initialVelocity;
  const Vec3 facing = DirectionOf(initialVelocity);
  if (facing.SqrMagnitude() > 0) self.SetRotation(Quat::LookRotation(facing));
}

// Steering comes before the sweep, so RayShoot takes its direction from the velocity just set.
// `latestPosition` is stored last, as the start of the distance that Update measures.
void AS_Bullet::FixedUpdate() {
  if (Rigidbody* body = rigidBodyComp.get()) {
    if (targetLocked.valid() && Homing) {
      const Vec3 aim = targetLocked->position() + targetLockedOffset;
      // Homing rebuilds the whole velocity at muzzle speed in each step, so gravity and earlier
      // wind don't build up while a target is locked. Wind is then added for this step alone.
      body->velocity = (aim - object().position()).Normalized() * MuzzleVelocity;
    }
    body->velocity += WindSpeed * Time::deltaTime();
    FaceVelocity();
  }
  // A destroyed bullet keeps moving until its object is removed, but no longer sweeps or detects.
  // `hited` is tested after the sweep, so a hit in this step also stops the look-ahead.
  if (!destroyed) {
    RayShoot(false);
    if (!hited) RunningDetectTarget();
  }
  latestPosition = object().position();
}

// Needs a valid body, which FixedUpdate checks before the call. Below the still speed the last
// rotation is kept.
void AS_Bullet::FaceVelocity() {
  const Vec3 facing = DirectionOf(rigidBodyComp->velocity);
  if (facing.SqrMagnitude() > 0) object().SetRotation(Quat::LookRotation(facing));
}

// Supplies the length of RayShoot's next flight sweep, measured from the end of the last physics
// step.
void AS_Bullet::Update() {
  const float moved = Vec3::Distance(object().position(), latestPosition);
  runningmMagnitude = moved == 0.0f ? kStillFrameDistance : moved;
}

bool AS_Bullet::Ignored(const std::string& tag) const {
  return std::find(IgnoreTag.begin(), IgnoreTag.end(), tag) != IgnoreTag.end();
}

bool AS_Bullet::IsOwn(ObjectHandle o) const {
  return o == gameObject();
}

// Ignored tags and the bullet itself are rejected before the component lookup, so a zone on an
// object with an ignored tag never reaches the preset.
AS_BulletHiter* AS_Bullet::QualifyingZone(const RaycastHit& hit) const {
  if (!hit.collider || !hit.gameObject.valid()) return nullptr;
  if (Ignored(hit.gameObject->tag()) || IsOwn(hit.gameObject)) return nullptr;
  return hit.gameObject->GetComponent<AS_BulletHiter>();
}

void AS_Bullet::FirstDetectTarget() {
  physics::RaycastAll(object().position(), object().forward(), DetectorLength, kLookMask, &hits_);
  const std::vector<RaycastHit> found = hits_;  // a slot may cast rays of its own
  for (const RaycastHit& h : found) {
    AS_BulletHiter* zone = QualifyingZone(h);
    AS_ActionPreset* preset = actionPreset.get();
    if (zone && preset && !firsthited) preset->FirstDetected(*this, *zone, h.point);
  }
}

// Reports at most one zone per bullet: `targetdetected` closes the test for the remaining hits and
// for later steps. Clearing `targetLocked` ends homing here, so the bullet covers the last
// stretch, up to RunningRaylength, in free flight.
void AS_Bullet::RunningDetectTarget() {
  physics::RaycastAll(object().position(), object().forward(), RunningRaylength, kLookMask, &hits_);
  const std::vector<RaycastHit> found = hits_;
  for (const RaycastHit& h : found) {
    AS_BulletHiter* zone = QualifyingZone(h);
    AS_ActionPreset* preset = actionPreset.get();
    if (!zone || !preset || firsthited || targetdetected) continue;
    preset->TargetDetected(*this, *zone, h.point);
    targetdetected = true;
    targetLocked = {};
  }
}

// Walks the arc in steps lasting 1/speed seconds, so each starts out about one unit long. At 790
// units per second a step takes about 0.00127 s, and a DetectorLength of 6000 gives 6000 steps. A
// length below 1 truncates to zero steps and counts as no zone found.
void AS_Bullet::PredictionTrajectory() {
  const int steps = static_cast<int>(DetectorLength);
  if (steps < 1) {
    showBlood = false;
    return;
  }
  const Rigidbody* body = rigidBodyComp.get();
  BallisticShot shot;
  shot.origin = initialPosition;
  shot.velocity = initialVelocity;
  shot.gravity = body && body->useGravity ? physics::gravity() : Vec3{};
  shot.wind = WindSpeed;
  shot.maxSteps = steps;
  shot.layerMask = kLookMask;
  const PredictedZone found = PredictFirstZone(shot, [](ObjectHandle o) {
    return o.valid() && o->GetComponent<AS_BulletHiter>() != nullptr;
  });
  // ProcessHit reads this later to choose between the zone's own effects and the bullet's general
  // one.
  showBlood = found.found;
  if (!found.found) return;
  // Needs no null test: the predicate above accepts only objects that carry this component.
  AS_BulletHiter* zone = found.hit.gameObject->GetComponent<AS_BulletHiter>();
  targetLocked = zone->gameObject();
  // Kept relative to the zone so that homing follows a moving target. A zone at (0, 1, 50) hit at
  // (0.2, 1.5, 50) gives (0.2, 0.5, 0); once the zone is at (3, 1, 50), the aim is (3.2, 1.5, 50).
  targetLockedOffset = found.hit.point - zone->object().position();
  if (AS_ActionPreset* preset = actionPreset.get())
    preset->FirstDetected(*this, *zone, found.hit.point);
}

}  // namespace pf
