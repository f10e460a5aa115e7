/*
 * Answers the level check's questions about spawners, moving targets and what a hit hides. For
 * spawners, temporary copies of the templates are placed in the live scene and tried with the
 * caller's canScore; the lowest result over a spawner's spots is its worth, and the highest worth
 * among the spawners is the answer. UnderSpawner keeps those zones out of the fixed-target pass
 * and out of ContinueShapeProblem, so the caller can combine both passes without counting a zone
 * twice.
 */
#include "app/LevelDesignTargets.h"

#include <algorithm>
#include <limits>

#include "level/BalloonSpawner.h"
#include "level/BoardSpawner.h"
#include "level/GlideStops.h"
#include "level/PathMotions.h"
#include "level/SpawnManager.h"
#include "level/TweenMotions.h"
#include "level/tagdetection.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "weapon/AS_BulletHiter.h"

namespace pf::level {

namespace {

// A balloon pops this long after the shot, hit or not.
constexpr float kBalloonPopSeconds = 0.1f;

// These types must match the ones SpawnerPointsPerShot walks: a type listed only here would have
// its zones skipped by both passes, one listed only there would have them counted by both.
bool IsSpawner(const Component& c) {
  return dynamic_cast<const BoardSpawner*>(&c) || dynamic_cast<const SpawnManager*>(&c) ||
         dynamic_cast<const BalloonSpawner*>(&c);
}

// The best zone of a copy of `original` standing at `point` that can score; the copy is removed.
int BestAt(ObjectHandle original, ObjectHandle point, ObjectHandle under,
           const ZoneTest& canScore) {
  if (!original.valid() || !point.valid()) return 0;
  ObjectHandle copy = scene::Instantiate(original, point->position(), point->rotation(), under);
  if (!copy.valid()) return 0;
  // The rays of canScore need the new copy's colliders in place before the first zone is tried.
  physics::SyncTransforms();
  int best = 0;
  for (const AS_BulletHiter* zone : copy->GetComponentsInChildren<AS_BulletHiter>()) {
    const GameObject& o = zone->object();
    const int points = tagdetection::PointsForTag(o.tag());
    const Collider* collider = o.GetComponent<Collider>();
    // The points are compared first, so a ray is spent only on a zone that would raise the best:
    // with zones worth 5, 10 and 3, the last casts none once the 10 has scored.
    if (points > best && collider && collider->enabled() && canScore(o)) best = points;
  }
  // Hiding the copy and syncing again takes its colliders out of the way, so it cannot block the
  // rays for the next spot.
  copy->SetActive(false);
  scene::Destroy(copy);
  physics::SyncTransforms();
  return best;
}

// The lowest over spots and templates of the best zone there; 0 with no spot or template.
int WorstSpot(const std::vector<ObjectHandle>& spots, const std::vector<ObjectHandle>& templates,
              ObjectHandle under, const ZoneTest& canScore,
              const std::function<bool(ObjectHandle)>& spotCounts = {}) {
  // Without this exit an empty list would return the starting value, the largest int, as a score.
  if (spots.empty() || templates.empty()) return 0;
  // Spots giving 10 and 5 make 5. A spot refused by spotCounts gives 0 without a copy being made,
  // and so brings the whole result to 0.
  int worst = std::numeric_limits<int>::max();
  for (ObjectHandle spot : spots)
    for (ObjectHandle t : templates)
      worst =
          std::min(worst, spotCounts && !spotCounts(spot) ? 0 : BestAt(t, spot, under, canScore));
  return worst;
}

// The spots an index pool reaches: its indices and the last index it starts from.
std::vector<ObjectHandle> PoolSpots(const std::vector<ObjectHandle>& points,
                                    const std::vector<int>& pool, int last) {
  std::vector<int> indices = pool;
  indices.push_back(last);
  std::vector<ObjectHandle> out;
  for (int i : indices) {
    // An index outside the points becomes an empty handle instead of being dropped; BestAt gives 0
    // for it, so one bad index makes the spawner worth nothing. With 4 points, index 4 is already
    // outside.
    const bool known = i >= 0 && static_cast<size_t>(i) < points.size();
    out.push_back(known ? points[static_cast<size_t>(i)] : ObjectHandle{});
  }
  return out;
}

}  // namespace

// Climbs from the zone itself and stops before the group, so a spawner component on the group
// object does not count here.
bool UnderSpawner(const GameObject& zone, ObjectHandle group) {
  for (const GameObject* o = &zone; o && o->handle() != group; o = o->parent().get())
    for (const auto& c : o->components())
      if (IsSpawner(*c)) return true;
  return false;
}

int SpawnerPointsPerShot(ObjectHandle group, float muzzleVelocity, const ZoneTest& canScore,
                         int& spawners) {
  spawners = 0;
  int best = 0;
  // A bullet takes one target, so spawners worth 5 and 10 give 10, not 15. A spawner worth 0 is
  // still counted in `spawners`.
  auto add = [&](int points) {
    ++spawners;
    best = std::max(best, points);
  };
  for (BoardSpawner* s : group->GetComponentsInChildren<BoardSpawner>())
    add(WorstSpot(PoolSpots(s->positions, s->boardindex, s->previous), {s->board}, s->gameObject(),
                  canScore));
  // A timerspeed of 0 or less gives no points, whatever the spots would allow.
  for (SpawnManager* s : group->GetComponentsInChildren<SpawnManager>())
    add(s->timerspeed > 0 ? WorstSpot(PoolSpots(s->spawns, s->bottleIndex, s->prevNo), s->bottles,
                                      s->gameObject(), canScore)
                          : 0);
  for (BalloonSpawner* s : group->GetComponentsInChildren<BalloonSpawner>()) {
    const Vec3 eye = group->position();
    // A muzzle velocity of 790 gives a reach of 79 units in the 0.1 s before the pop.
    const float reach = muzzleVelocity * kBalloonPopSeconds;
    add(WorstSpot(s->spawnpoints, s->bottles, s->gameObject(), canScore, [&](ObjectHandle spot) {
      return Vec3::Distance(spot->position(), eye) <= reach;
    }));
  }
  return best;
}

// The caller runs extra frames only when this is true, so a motion component missing from the list
// leaves its targets judged at their starting position, unless another listed one is in the group.
bool HasMovingTargets(ObjectHandle group) {
  return group->GetComponentInChildren<GlideStops>() ||
         group->GetComponentInChildren<glidemoveup>() ||
         group->GetComponentInChildren<glidemove>() || group->GetComponentInChildren<rotate>() ||
         group->GetComponentInChildren<GlideAnimations>() ||
         group->GetComponentInChildren<pathmove>() ||
         group->GetComponentInChildren<pathmoveloop>() ||
         group->GetComponentInChildren<straightrotation>() ||
         group->GetComponentInChildren<MovePendulum>();
}

std::string ContinueShapeProblem(ObjectHandle group, int level) {
  const bool nested = level == 13 || level == 31 || level == 36;
  std::vector<ObjectHandle> shown;
  for (ObjectHandle target : group->children()) {
    if (!nested) {
      // In the plain levels the zone's parent must be a direct child of the group: Target/Zone
      // passes, while Target/Board/Zone is refused because the hit hides Board.
      shown.push_back(target);
    } else if (target->childCount() > 0 && target->GetChild(0)->childCount() > 1) {
      shown.push_back(target->GetChild(0)->GetChild(1));
    }
  }
  for (const AS_BulletHiter* zone : group->GetComponentsInChildren<AS_BulletHiter>(true)) {
    const GameObject& o = zone->object();
    if (tagdetection::PointsForTag(o.tag()) <= 0 || UnderSpawner(o, group)) continue;
    if (std::find(shown.begin(), shown.end(), o.parent()) != shown.end()) continue;
    std::string path = o.Path();
    const std::string prefix = group->Path() + "/";
    // The group's own path is cut from the front only, so the message names the zone relative to
    // the group. The first misfit ends the search.
    if (path.rfind(prefix, 0) == 0) path = path.substr(prefix.size());
    return "a hit on " + path + " hides " + o.parent()->name() +
           ", which the continue does not show again (it shows " +
           (nested ? "child 1 of child 0 of each target" : "each target") + ")";
  }
  return "";
}

}  // namespace pf::level
