/*
 * Reads the running level for the bot and the recorder: its counters, the gun and view camera, the
 * zones worth shooting at, the bullet's flight figures and a hash of the level's content. Sight
 * tests all end in NearestSurface(), reached from ScorableZones() through Clear() and from
 * LocksOnTarget() through FirstMet(). This code keeps no state between calls; a PlayerRig found
 * once can be handed to several queries, which saves looking up the gun and camera again.
 */
#include "autoplay/LevelState.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/PrefKeys.h"
#include "level/LevelControls.h"
#include "level/LevelTable.h"
#include "level/gameplaymanager.h"
#include "level/tagdetection.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "weapon/AS_ActionCamera.h"
#include "weapon/AS_Bullet.h"
#include "weapon/AS_BulletHiter.h"
#include "weapon/FPSController.h"
#include "weapon/Gun.h"

namespace pf::autoplay {

namespace {

// Null when there is no gun, no bullet object or no AS_Bullet on it. Callers must cope: Clear()
// falls back to a 60-unit sweep and ShotBullet() to the model's defaults.
const AS_Bullet* BulletTemplate(const Gun* gun) {
  return gun && gun->Bullets.valid() ? gun->Bullets->GetComponent<AS_Bullet>() : nullptr;
}

ObjectHandle ShownGroup() {
  const gameplaymanager* m = gameplaymanager::instance.get();
  if (!m) return {};
  for (ObjectHandle g : m->levels)
    if (g.valid() && g->activeInHierarchy()) return g;
  return {};
}

// The root counts as part of its own subtree; a null object is in none.
bool InSubtree(ObjectHandle o, ObjectHandle root) {
  for (ObjectHandle p = o; p.valid(); p = p->parent())
    if (p == root) return true;
  return false;
}

// The nearest surface a ray of `length` from the eye meets, leaving out the rig and the tags the
// bullet ignores: its object, or a null handle.
ObjectHandle NearestSurface(const AS_Bullet* bullet, Vec3 eye, Vec3 direction, float length,
                            ObjectHandle rig) {
  std::vector<RaycastHit> hits = physics::RaycastAll(eye, direction, length, AS_Bullet::kSweepMask);
  // Sorted so that the first hit to survive the filters below is the nearest one.
  std::sort(hits.begin(), hits.end(),
            [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  for (const RaycastHit& hit : hits) {
    if (!hit.gameObject.valid() || InSubtree(hit.gameObject, rig)) continue;
    const std::string& tag = hit.gameObject->tag();
    if (bullet && std::find(bullet->IgnoreTag.begin(), bullet->IgnoreTag.end(), tag) !=
                      bullet->IgnoreTag.end())
      continue;
    return hit.gameObject;
  }
  return {};
}

// A shot along the line from the eye to the zone meets the zone first, beyond the sweep made at
// the shot (whose hits never score).
bool Clear(Vec3 eye, const GameObject& zone, ObjectHandle rig) {
  const AS_Bullet* bullet = BulletTemplate(PlayerGun());
  const float firstSweep = bullet ? bullet->FirstRaylength : 60.0f;
  const Vec3 to = zone.position() - eye;
  const float distance = to.Magnitude();
  // With a 60-unit sweep, a zone at exactly 60 is refused, and one at 61 is tested with a 62-unit
  // ray, which reaches a little past its centre.
  if (distance <= firstSweep) return false;
  return NearestSurface(bullet, eye, to / distance, distance + 1.0f, rig) == zone.handle();
}

// The first surface a ray from the eye to `point` meets (the rig, ignored tags and the first
// sweep's reach left out): its object, or a null handle.
ObjectHandle FirstMet(const AS_Bullet* bullet, Vec3 eye, Vec3 point, ObjectHandle rig) {
  const Vec3 to = point - eye;
  const float distance = to.Magnitude();
  // A point at the eye gives no direction to divide out.
  if (distance < 1e-3f) return {};
  return NearestSurface(bullet, eye, to / distance, distance + 2.0f, rig);
}

// One FNV-1a round per byte: the order of the calls matters as much as the values.
void Mix(uint64_t& h, const void* data, size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < n; ++i) {
    h ^= p[i];
    h *= 0x100000001b3ull;
  }
}
void Mix(uint64_t& h, const std::string& s) {
  Mix(h, s.data(), s.size());
  // The closing zero byte keeps neighbouring strings apart: "ab", "c" and "a", "bc" would
  // otherwise hash alike.
  Mix(h, "\0", 1);
}
void Mix(uint64_t& h, float f) {
  Mix(h, &f, sizeof f);
}
void Mix(uint64_t& h, int v) {
  Mix(h, &v, sizeof v);
}

// Goes depth first, so reordering children or components changes the hash. It mixes each object's
// own active flag, which a hidden parent does not alter.
void MixTree(uint64_t& h, const GameObject& o) {
  Mix(h, o.name());
  Mix(h, o.tag());
  Mix(h, o.layer());
  Mix(h, o.activeSelf() ? 1 : 0);
  const Vec3 p = o.localPosition(), s = o.localScale();
  const Quat q = o.localRotation();
  for (float f : {p.x, p.y, p.z, s.x, s.y, s.z, q.x, q.y, q.z, q.w}) Mix(h, f);
  for (const auto& c : o.components()) Mix(h, c->type().name);
  for (ObjectHandle child : o.children())
    if (child.valid()) MixTree(h, *child);
}

}  // namespace

std::optional<LevelNumbers> ReadLevel() {
  const gameplaymanager* m = gameplaymanager::instance.get();
  if (!m) return std::nullopt;
  LevelNumbers n;
  n.level = m->curlevel;
  n.target = m->targetvalue;
  n.bulletsLeft = m->bulletcount;
  n.completed = m->levelcompleted;
  // Without a tagdetection the score keeps its initial value and the other numbers are still
  // returned.
  if (const tagdetection* t = tagdetection::share.get()) n.score = t->totalcount;
  return n;
}

Gun* PlayerGun() {
  return scene::FindObjectOfType<Gun>();
}

namespace {
// The gun's own camera wins; the controller's is used only when the gun or its camera is absent.
Camera* ViewCameraOf(Gun* gun) {
  if (gun && gun->NormalCamera.valid()) return gun->NormalCamera.get();
  if (FPSController* c = scene::FindObjectOfType<FPSController>()) return c->FPSCamera.get();
  return nullptr;
}
}  // namespace

Camera* ViewCamera() {
  return ViewCameraOf(PlayerGun());
}

PlayerRig FindPlayerRig() {
  Gun* gun = PlayerGun();
  return {gun, ViewCameraOf(gun)};
}

bool ReadyToShoot() {
  return ReadyToShoot(PlayerGun());
}

// The time scale must be exactly 1, so slowed or paused time means not ready. With no level
// manager the answer is also no.
bool ReadyToShoot(const Gun* gun) {
  if (!gun || gun->gunState != 0 || Time::timeScale() != 1.0f || !level::ControlsLive())
    return false;
  if (const AS_ActionCamera* cam = scene::FindObjectOfType<AS_ActionCamera>();
      cam && cam->cameraTemp)
    return false;
  const std::optional<LevelNumbers> n = ReadLevel();
  return n && !n->completed && n->bulletsLeft > 0;
}

// Returns zones with the most points first and, among equals, those nearest the middle of the
// view. Empty when no level group is shown or there is no view camera.
std::vector<ZoneChoice> ScorableZones() {
  std::vector<ZoneChoice> out;
  const ObjectHandle group = ShownGroup();
  const Camera* view = ViewCamera();
  if (!group.valid() || !view) return out;
  const Vec3 eye = view->object().position();
  const Vec3 forward = view->object().forward();
  const ObjectHandle rig = view->object().root();
  // Raycasts read the physics engine's copy of the transforms; without the sync, Clear() could
  // test places the zones have already left.
  physics::SyncTransforms();
  std::vector<float> cosines;
  for (const AS_BulletHiter* z : group->GetComponentsInChildren<AS_BulletHiter>()) {
    const GameObject& o = z->object();
    const int points = tagdetection::PointsForTag(o.tag());
    const Collider* collider = o.GetComponent<Collider>();
    if (points <= 0 || !o.activeInHierarchy() || !collider || !collider->enabled()) continue;
    // Also keeps out zones within the first sweep, so the division by distance below is not by
    // zero as long as that reach is not negative.
    if (!Clear(eye, o, rig)) continue;
    const Vec3 to = o.position() - eye;
    const float distance = to.Magnitude();
    const Vec3 scale = o.lossyScale();
    // The middle of the three extents: a board is thin but its face is what a shot meets.
    float e[3] = {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    std::sort(e, e + 3);
    // Extents of 0.1, 2 and 3 give a middle of 2 and so a radius of 1.
    const float radius = 0.5f * e[1];
    out.push_back({o.handle(), points, distance, radius});
    cosines.push_back(Vec3::Dot(to / distance, forward));
  }
  // Indices are sorted because cosines runs parallel to out; sorting out itself would break the
  // pairing while the comparison still reads it.
  std::vector<size_t> order(out.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    if (out[a].points != out[b].points) return out[a].points > out[b].points;
    // A larger cosine is a smaller angle off the view: 0.99 (about 8 degrees) goes before 0.90
    // (about 26).
    return cosines[a] > cosines[b];
  });
  std::vector<ZoneChoice> sorted;
  for (size_t i : order) sorted.push_back(out[i]);
  return sorted;
}

bool LocksOnTarget(ObjectHandle zone, Vec3 lockOffset, const PlayerRig& rig) {
  const Camera* view = rig.view;
  if (!zone.valid() || !view) return false;
  physics::SyncTransforms();
  const Vec3 eye = view->object().position();
  // The whole target is the zone's parent, so meeting a sibling zone also passes.
  const ObjectHandle target = zone->parent().valid() ? zone->parent() : zone;
  // The point and a small ring round it (the arc and the aim are not exact): each must meet a
  // zone of the target.
  const Vec3 at = zone->position() + lockOffset;
  const Vec3 sight = (at - eye).Normalized();
  Vec3 side = Vec3::Cross(sight, Vec3{0, 1, 0});
  // The cross product vanishes when looking straight up or down, where any horizontal direction
  // serves.
  side = side.Magnitude() > 1e-4f ? side.Normalized() : Vec3{1, 0, 0};
  const Vec3 up = Vec3::Cross(side, sight);
  constexpr float kMargin = 0.04f;
  const AS_Bullet* bullet = BulletTemplate(rig.gun);
  // The centre and four points 0.04 units from it; one failure rejects the shot.
  for (Vec3 d : {Vec3{}, side, side * -1.0f, up, up * -1.0f}) {
    const ObjectHandle met = FirstMet(bullet, eye, at + d * kMargin, view->object().root());
    if (!met.valid() || !met->GetComponent<AS_BulletHiter>() || !InSubtree(met, target))
      return false;
  }
  return true;
}

// The flight starts at the view camera, not at the gun. Without a bullet template only the muzzle
// is set and the rest keeps the model's defaults. A fixed step of 0.02 s gives 0.002 s here, so
// call it while time runs at normal speed.
BulletModel ShotBullet(const PlayerRig& rig) {
  BulletModel b;
  if (const Camera* view = rig.view) b.muzzle = view->object().position();
  const AS_Bullet* bullet = BulletTemplate(rig.gun);
  if (!bullet) return b;
  b.speed = bullet->MuzzleVelocity;
  b.lookAhead = bullet->RunningRaylength;
  b.lifeTime = bullet->LifeTime;
  const Rigidbody* body = bullet->object().GetComponent<Rigidbody>();
  // A bullet that does not fall gets zero gravity, and HoldOver() then returns the point
  // unchanged.
  b.gravity = body && body->useGravity ? physics::gravity() : Vec3{};
  // The bullet-time camera slows the shot to a tenth and shortens the physics step with it.
  b.step = Time::fixedDeltaTime() * 0.1f;
  return b;
}

// Zero means no table row or no manager. The hash reads the live objects, so its moment matters:
// the recorder takes it at a level's first frame start, and anything moved later would change it.
uint64_t LevelContentHash(int level) {
  uint64_t h = 0xcbf29ce484222325ull;
  const auto row = level::LevelFor(level, prefs::CurrentEnvironment());
  const gameplaymanager* m = gameplaymanager::instance.get();
  if (!row || !m) return 0;
  for (int v : {row->group, row->bullets, row->target, row->destroy ? 1 : 0}) Mix(h, v);
  const size_t group = static_cast<size_t>(row->group);
  // The cast turns a negative group into a huge index, which the bound rejects; the hash then
  // covers the row alone.
  if (group < m->levels.size() && m->levels[group].valid()) MixTree(h, *m->levels[group]);
  return h;
}

}  // namespace pf::autoplay
