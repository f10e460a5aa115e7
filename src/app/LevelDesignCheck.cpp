#include "app/LevelDesignCheck.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <utility>

#include "app/LevelDesignTargets.h"
#include "core/PrefKeys.h"
#include "core/Scenes.h"
#include "level/LevelTable.h"
#include "level/gameplaymanager.h"
#include "level/tagdetection.h"
#include "platform/Camera.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "weapon/AS_Bullet.h"
#include "weapon/AS_BulletHiter.h"
#include "weapon/FPSController.h"
#include "weapon/Gun.h"

namespace pf::level {

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
// The view turns at most this far from the start direction, left and right, up and down.
constexpr float kMaxTurnDegrees = 60.0f;
// Moving targets are watched this long, a sample a frame, for a moment a shot can score them.
constexpr double kWatchSeconds = 6.0;
constexpr double kWatchFrameSeconds = 0.25;

// What a shot looks like from the firing position: where it starts, which way the view looks at
// the start, and what the bullet's sweeps leave out.
struct Shooter {
  Vec3 eye;
  Vec3 forward;
  ObjectHandle rig;  // the player's hierarchy: it turns with the aim, so it never blocks a shot
  float firstSweep = 60.0f;
  float muzzleVelocity = 790.0f;
  std::vector<std::string> ignoreTags{"Player"};
};

std::optional<Shooter> FindShooter() {
  Camera* view = nullptr;
  Gun* gun = scene::FindObjectOfType<Gun>();
  if (gun) view = gun->NormalCamera.get();
  if (!view) {
    if (FPSController* controller = scene::FindObjectOfType<FPSController>())
      view = controller->FPSCamera.get();
  }
  if (!view) return std::nullopt;
  Shooter s{view->object().position(), view->object().forward(), view->object().root()};
  if (gun && gun->Bullets.valid()) {
    if (const AS_Bullet* bullet = gun->Bullets->GetComponent<AS_Bullet>()) {
      s.firstSweep = bullet->FirstRaylength;
      s.muzzleVelocity = bullet->MuzzleVelocity;
      s.ignoreTags = bullet->IgnoreTag;
    }
  }
  return s;
}

bool InRig(ObjectHandle o, ObjectHandle rig) {
  for (ObjectHandle p = o; p.valid(); p = p->parent())
    if (p == rig) return true;
  return false;
}

bool Ignored(const Shooter& s, const RaycastHit& hit) {
  if (InRig(hit.gameObject, s.rig)) return true;
  const std::string& tag = hit.gameObject->tag();
  return std::find(s.ignoreTags.begin(), s.ignoreTags.end(), tag) != s.ignoreTags.end();
}

// Whether the view can turn to the zone from the start direction.
bool WithinTurn(const Shooter& s, const GameObject& zone) {
  const Vec3 toZone = zone.position() - s.eye;
  const float distance = toZone.Magnitude();
  return distance > 0 &&
         Vec3::Dot(toZone / distance, s.forward) >= std::cos(kMaxTurnDegrees * kDeg2Rad);
}

// Whether a shot aimed at the zone's centre meets the zone first, beyond the sweep at the shot.
bool CanScore(const Shooter& s, const GameObject& zone) {
  if (!WithinTurn(s, zone)) return false;
  const Vec3 toZone = zone.position() - s.eye;
  const float distance = toZone.Magnitude();
  const Vec3 aim = toZone / distance;
  std::vector<RaycastHit> hits =
      physics::RaycastAll(s.eye, aim, distance + 1.0f, AS_Bullet::kSweepMask);
  std::sort(hits.begin(), hits.end(),
            [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  for (const RaycastHit& hit : hits) {
    if (!hit.gameObject.valid() || Ignored(s, hit)) continue;
    return hit.gameObject == zone.handle() && hit.distance > s.firstSweep;
  }
  return false;
}

// The level group of a level, shown alone: the level manager's entry when the scene has one,
// otherwise the entry of the "Levels" object.
ObjectHandle ShowGroup(int group) {
  std::vector<ObjectHandle> groups;
  if (const gameplaymanager* manager = gameplaymanager::instance.get()) {
    groups = manager->levels;
  } else if (ObjectHandle levels = scene::FindIncludingInactive("Levels"); levels.valid()) {
    groups = levels->children();
  }
  for (ObjectHandle g : groups)
    if (g.valid()) g->SetActive(false);
  if (group >= static_cast<int>(groups.size()) || !groups[static_cast<size_t>(group)].valid())
    return {};
  ObjectHandle shown = groups[static_cast<size_t>(group)];
  shown->SetActive(true);
  return shown->activeInHierarchy() ? shown : ObjectHandle{};
}

}  // namespace

int BestScore(std::span<const ScoringZone> zones, int bullets, bool destroy, int spawned) {
  if (bullets <= 0) return 0;
  if (!destroy) {
    int top = spawned;
    for (const ScoringZone& z : zones) top = std::max(top, z.points);
    return top * bullets;
  }
  std::map<std::pair<uint32_t, uint32_t>, int> bestOfTarget;
  for (const ScoringZone& z : zones) {
    int& best = bestOfTarget[{z.target.index(), z.target.generation()}];
    best = std::max(best, z.points);
  }
  std::vector<int> values;
  for (const auto& [target, points] : bestOfTarget) values.push_back(points);
  // A spawner's targets are new ones each time: every bullet may take one.
  if (spawned > 0) values.insert(values.end(), static_cast<size_t>(bullets), spawned);
  std::sort(values.begin(), values.end(), std::greater<>());
  int sum = 0;
  for (size_t i = 0; i < values.size() && i < static_cast<size_t>(bullets); ++i) sum += values[i];
  return sum;
}

std::string DescribeReach(const LevelReach& r) {
  std::string text = r.scene + " level " + std::to_string(r.level) + ": ";
  if (!r.problem.empty()) return text + r.problem;
  text +=
      "best " + std::to_string(r.best) + " for target " + std::to_string(r.target) + " with " +
      std::to_string(r.bullets) + " bullets (" + std::to_string(r.scoringZones) + " of " +
      std::to_string(r.zones) + " zones can score" +
      (r.moving > 0 ? ", " + std::to_string(r.moving) + " of them moving" : "") +
      (r.spawners > 0 ? ", spawners give " + std::to_string(r.spawnedPerShot) + " a shot" : "") +
      (r.destroy ? ", each target once" : "") + ")";
  if (!r.winnable()) text += ": cannot be won";
  return text;
}

std::vector<LevelReach> CheckLevelScene(World& world, int buildIndex) {
  std::string name = "scene " + std::to_string(buildIndex);
  for (const scenes::LevelScene& s : scenes::kLevelScenes)
    if (s.buildIndex == buildIndex) name = std::string(s.name);
  const prefs::Environment env = prefs::EnvironmentOfScene(name);
  const bool open = env == prefs::Environment::kOpenGround;
  const prefs::IntKey& levelKey = open ? prefs::kCurrentLevel : prefs::kCurrentLevelCity;

  std::vector<LevelReach> out;
  for (int level = 1; level <= kLevelCount; ++level) {
    LevelReach& r = out.emplace_back();
    r.scene = name;
    r.buildIndex = buildIndex;
    r.level = level;
    const std::optional<LevelValues> values = LevelFor(level, env);
    r.bullets = values->bullets;
    r.target = values->target;
    r.destroy = values->destroy;
  }

  prefs::SetInt(levelKey, 1);
  prefs::SetInt(open ? prefs::kUnlockLevels : prefs::kUnlockLevelsCity, 1);
  gameplaymanager::instance = {};
  const bool loaded = world.LoadNow(buildIndex);
  if (loaded) world.Frame(kFrameSeconds);
  std::optional<Shooter> shooter = loaded ? FindShooter() : std::nullopt;
  FPSController* controller = scene::FindObjectOfType<FPSController>();
  // Placing the player for a level turns it from its pose in the scene, so every level starts from
  // that pose; level 1 moves it at most, never turns it.
  const Quat startRotation = controller ? controller->object().rotation() : Quat{};

  for (LevelReach& r : out) {
    if (!loaded) {
      r.problem = "the scene does not load";
      continue;
    }
    if (!shooter) {
      r.problem = "no player camera to shoot from";
      continue;
    }
    const std::optional<LevelValues> values = LevelFor(r.level, env);
    if (controller) {
      // The view controller puts the player at the level's firing position when it wakes, from
      // the stored level choice: the same step a fresh load of the level runs.
      prefs::SetInt(levelKey, r.level);
      controller->object().SetRotation(startRotation);
      controller->Awake();
      shooter = FindShooter();
    }
    const ObjectHandle group = ShowGroup(values->group);
    if (!group.valid()) {
      r.problem = "level group " + std::to_string(values->group) + " is not in the scene";
      continue;
    }
    if (r.destroy) r.problem = ContinueShapeProblem(group, r.level);
    const ZoneTest canScore = [&](const GameObject& zone) { return CanScore(*shooter, zone); };
    physics::SyncTransforms();
    std::vector<const GameObject*> zones;
    for (const AS_BulletHiter* zone : group->GetComponentsInChildren<AS_BulletHiter>()) {
      const GameObject& o = zone->object();
      if (tagdetection::PointsForTag(o.tag()) <= 0 || UnderSpawner(o, group)) continue;
      zones.push_back(&o);
    }
    r.zones = static_cast<int>(zones.size());
    std::vector<bool> scores(zones.size(), false);
    auto sample = [&] {
      for (size_t i = 0; i < zones.size(); ++i) {
        const Collider* collider = zones[i]->GetComponent<Collider>();
        if (!scores[i] && collider && collider->enabled() && canScore(*zones[i])) scores[i] = true;
      }
    };
    sample();
    r.spawnedPerShot = SpawnerPointsPerShot(group, shooter->muzzleVelocity, canScore, r.spawners);
    if (HasMovingTargets(group)) {
      // The moving targets run in game time; the zones a shot meets somewhere on the way count.
      // A target in view at the start must stay in the view's turn all the way.
      const std::vector<bool> still = scores;
      std::vector<bool> inTurn;
      for (const GameObject* z : zones) inTurn.push_back(WithinTurn(*shooter, *z));
      Time::SetTimeScale(1.0f);
      for (double t = 0; t < kWatchSeconds; t += kWatchFrameSeconds) {
        world.Frame(kWatchFrameSeconds);
        physics::SyncTransforms();
        sample();
        for (size_t i = 0; i < zones.size() && r.problem.empty(); ++i)
          if (inTurn[i] && !WithinTurn(*shooter, *zones[i]))
            r.problem = zones[i]->Path() + " leaves the view's turn on its way";
      }
      for (size_t i = 0; i < zones.size(); ++i) r.moving += scores[i] && !still[i] ? 1 : 0;
    }
    std::vector<ScoringZone> scoring;
    for (size_t i = 0; i < zones.size(); ++i)
      if (scores[i])
        scoring.push_back({tagdetection::PointsForTag(zones[i]->tag()), zones[i]->parent()});
    r.scoringZones = static_cast<int>(scoring.size());
    r.best = BestScore(scoring, r.bullets, r.destroy, r.spawnedPerShot);
    group->SetActive(false);
  }
  return out;
}

std::vector<LevelReach> CheckLevelScenes(World& world) {
  std::vector<LevelReach> out;
  for (const scenes::LevelScene& s : scenes::kLevelScenes) {
    std::vector<LevelReach> scene = CheckLevelScene(world, s.buildIndex);
    out.insert(out.end(), scene.begin(), scene.end());
  }
  return out;
}

}  // namespace pf::level
