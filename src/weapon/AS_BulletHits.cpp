// The bullet's hit sweep and what one hit does.
#include <algorithm>
#include <cstdio>

#include "level/gameplaymanager.h"
#include "platform/Render.h"
#include "platform/Scene.h"
#include "weapon/AS_ActionPreset.h"
#include "weapon/AS_Bullet.h"
#include "weapon/AS_BulletHiter.h"
#include "weapon/ShotFeedback.h"

namespace pf {

namespace {

// Floor for the sweep, so a slow or still bullet still tests a usable stretch.
constexpr float kMinSweepLength = 2.0f;
constexpr float kStillSpeed = 0.00001f;
constexpr float kDebugLineSeconds = 10.0f;
// Hits more than 60 degrees off the shot line, seen from where it started, are not this shot's.
constexpr float kShotConeCos = 0.5f;
// What the scenery is tagged: where a missed bullet ends.
constexpr const char* kSceneTag = "scene";

std::string NumberText(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

std::string VectorText(Vec3 v) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.1f, %.1f, %.1f)", static_cast<double>(v.x),
                static_cast<double>(v.y), static_cast<double>(v.z));
  return buf;
}

}  // namespace

// Draws only when the scene supplies a line template; the hit test doesn't depend on it.
void AS_Bullet::DrawDebugLine(Vec3 origin, Vec3 direction, float length) {
  if (!lineRenderer.valid()) return;
  ObjectHandle line = scene::Instantiate(lineRenderer, origin, Quat::Identity());
  if (!line.valid()) return;
  if (auto* r = line->GetComponent<LineRenderer>()) {
    r->SetPositionCount(2);
    r->SetPosition(0, origin);
    r->SetPosition(1, origin + direction * length);
  }
  // A first sweep along z is named "laser 60 direction (0.0, 0.0, 1.0)".
  line->SetName("laser " + NumberText(length) + " direction " + VectorText(direction));
  scene::Destroy(line, kDebugLineSeconds);
}

// Collects the new hits on one ray, sorts them by distance from the shot's start and processes
// them in that order. The first call looks forward from the muzzle; later calls look back over the
// path already flown.
bool AS_Bullet::RayShoot(bool first) {
  float length = runningmMagnitude;
  Vec3 direction;
  if (const Rigidbody* body = rigidBodyComp.get()) {
    const float speed = body->velocity.Magnitude();
    if (speed > kStillSpeed) direction = body->velocity / speed;
  }
  if (first) {
    length = FirstRaylength;
    direction = initialDirection;
  }
  if (length <= kMinSweepLength) length = kMinSweepLength;
  // In flight the ray ends at the bullet: at z = 116 after moving 16 units along z, it runs from
  // 100 to 116. A fast bullet therefore can't skip a thin collider between two positions.
  const Vec3 origin = first ? initialPosition : object().position() - direction * length;
  DrawDebugLine(origin, direction, length);

  physics::RaycastAll(origin, direction, length, kSweepMask, &hits_);
  const std::vector<RaycastHit> found = hits_;  // processing a hit may cast rays of its own
  std::vector<casthit> kept;
  for (size_t i = 0; i < found.size(); ++i) {
    const RaycastHit& h = found[i];
    if (!h.collider || !h.gameObject.valid()) continue;
    // A point 10 ahead and 5 aside has a cosine of 0.89 and stays; one 5 ahead and 10 aside has
    // 0.45 and is dropped.
    if (Vec3::Dot((h.point - initialPosition).Normalized(), initialDirection) <= kShotConeCos)
      continue;
    if (Ignored(h.gameObject->tag()) || IsOwn(h.gameObject)) continue;
    const Ref<Collider> collider = RefTo(h.collider);
    if (std::find(hittedList.begin(), hittedList.end(), collider) != hittedList.end()) continue;
    // Sweeps can overlap, above all at the minimum length, so this list is what stops a collider
    // from being hit again in a later step.
    hittedList.push_back(collider);
    kept.push_back(
        {static_cast<int>(i), Vec3::Distance(initialPosition, h.point), h.gameObject->name()});
  }
  // Nearest first matters because of the hit limit: with 8 hits counted and a maximum of 10, only
  // the two nearest new ones are processed. `index` leads back to the full hit in `found`.
  std::stable_sort(kept.begin(), kept.end(),
                   [](const casthit& a, const casthit& b) { return a.distance < b.distance; });
  bool any = false;
  for (const casthit& c : kept) {
    // The loop doesn't stop at `destroyed`, so even with DestroyWhenHit set, the other hits of
    // this sweep are processed up to the limit.
    if (hitcount >= HitCountMax) break;
    const RaycastHit& h = found[static_cast<size_t>(c.index)];
    if (!h.gameObject.valid()) continue;  // an earlier hit of this sweep destroyed it
    ProcessHit(h, first, direction);
    any = true;
  }
  // Runs after the loop, so TargetHited has already raised the camera's `HitTarget` when the
  // preset decides whether to release the view. FixedUpdate sweeps no more after this, so the slot
  // is called once from here.
  if (destroyed) {
    if (AS_ActionPreset* preset = actionPreset.get()) preset->OnBulletDestroy();
    scene::Destroy(gameObject(), DestroyDuration);
  }
  return any;
}

// Applies one hit: push, effects, preset and zone calls, messages, then the count that decides the
// bullet's end. The preset and zone calls may destroy the target, so the handle is tested again
// before each later use.
void AS_Bullet::ProcessHit(const RaycastHit& hit, bool first, Vec3 direction) {
  if (first) {
    // Set before the preset is reached, so a hit from the muzzle sweep doesn't call TargetHited.
    firsthited = true;
  } else {
    hited = true;
  }
  targetLocked = {};
  GameObject& target = *hit.gameObject;
  if (Rigidbody* body = target.GetComponent<Rigidbody>())
    body->AddForce(direction * static_cast<float>(HitForce), ForceMode::kForce);

  ObjectHandle effect;
  AS_BulletHiter* zone = target.GetComponent<AS_BulletHiter>();
  // Without `showBlood`, a zone is treated like any other object: it gets the bullet's
  // ParticleHit, and neither TargetHited nor OnHit is called.
  if (zone && showBlood) {
    if (zone->ParticleHit.valid()) {
      effect = scene::Instantiate(zone->ParticleHit, hit.point, target.rotation());
      if (effect.valid()) {
        effect->SetParent(zone->gameObject());
        const gameplaymanager* manager = gameplaymanager::instance.get();
        if (manager && effect->childCount() > 0)
          if (ObjectHandle child = effect->GetChild(0); child.valid())
            child->Translate({0, 0, static_cast<float>(manager->bulletcount)});
      }
    }
    if (zone->ParticleFlow.valid()) {
      ObjectHandle flow = scene::Instantiate(zone->ParticleFlow, object().position(),
                                             target.rotation(), gameObject());
      scene::Destroy(flow, zone->ParticleParticleFlowLifeTime);
    }
    if (AS_ActionPreset* preset = actionPreset.get(); preset && !firsthited)
      preset->TargetHited(*this, *zone, hit.point);
    // The slot may have ended the zone's object; its component goes with it.
    if (hit.gameObject.valid() && !hit.gameObject->destroyed()) zone->OnHit(hit, *this);
  } else if (ParticleHit.valid()) {
    effect = scene::Instantiate(ParticleHit, hit.point, target.rotation());
  }

  // Damage travels up from the object that was hit, while the second message travels up from the
  // bullet itself.
  if (hit.gameObject.valid())
    hit.gameObject->SendMessageUpwards(DamageMethodName, static_cast<float>(Damage));
  object().SendMessageUpwards(DoHitMethodName);

  if (GameObject* fx = effect.get()) {
    if (hit.normal.SqrMagnitude() > kEpsilon) fx->SetRotation(Quat::LookRotation(hit.normal));
    // Sticking replaces the zone parent given above; a zero normal leaves the rotation from
    // Instantiate.
    if (ParticleSticky && hit.gameObject.valid()) fx->SetParent(hit.gameObject);
  }

  if (hit.gameObject.valid() && hit.gameObject->CompareTag(kSceneTag))
    if (ShotFeedback* feedback = ShotFeedback::instance.get())
      feedback->StruckScene(hit.point, hit.normal, hit.gameObject);

  hitcount += 1;
  const bool destroyerTag =
      hit.gameObject.valid() && std::find(DestroyerTag.begin(), DestroyerTag.end(),
                                          hit.gameObject->tag()) != DestroyerTag.end();
  // With DestroyWhenHit off, the bullet passes through objects until it meets a destroyer tag or
  // its HitCountMax-th hit. An object already gone has no readable tag and counts only towards the
  // limit.
  if (DestroyWhenHit || hitcount >= HitCountMax || destroyerTag) destroyed = true;
}

}  // namespace pf
