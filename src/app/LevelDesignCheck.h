#pragma once
// The level-design check: for every level of every level scene, the best score the level's bullets
// can reach from the zones it shows, so a level that cannot be won is caught before a player
// meets it. A tool for the tests and `pinecrest --check-levels`, not a component: it drives a
// world (scene loads and frames) from outside the frame loop.
//
// Each level scene is loaded once; for every level the level is stored as the player's choice, the
// view controller places the player at the level's firing position as it does when the scene
// wakes, and the level's group (the level manager's entry) is shown alone. A zone counts when
//  - its tag is worth points and it carries a collider;
//  - a ray from the firing position to its centre meets it first (the player's own rig, which
//    turns with the aim, and the tags the bullet ignores do not block), on the layers the bullet's
//    hit sweep sees;
//  - it is farther than the bullet's sweep at the shot, whose hits never score;
//  - it lies within reach of the view's turn from the start direction.
// A zone hidden at its centre counts as unreachable, so the check can only undercount.
// Moving targets count where a shot can score them on their way (6 s of game time, a sample every
// 0.25 s; one that starts within the view's turn and leaves it is refused), and spawners add
// what each bullet can take from the targets they put up (LevelDesignTargets.h).
// Best score: without `destroy` every bullet may take the best zone; with it a target (the zone's
// parent, which the level end hides after a scoring hit) scores once, so the best targets are
// summed, one per bullet. In those levels a group whose hidden parts the continue after a failure
// would not show again is refused.
#include <span>
#include <string>
#include <vector>

#include "engine/World.h"
#include "platform/Handle.h"

namespace pf::level {

struct ScoringZone {
  int points = 0;
  ObjectHandle target;  // what hiding a hit board hides: the zone's parent
};

// The best total of `bullets` shots at these zones, when spawners also put up targets worth
// `spawned` each, a new one for every shot.
int BestScore(std::span<const ScoringZone> zones, int bullets, bool destroy, int spawned = 0);

struct LevelReach {
  std::string scene;
  int buildIndex = 0;
  int level = 0;
  int bullets = 0;
  int target = 0;
  bool destroy = false;
  int best = 0;
  int zones = 0;         // zones with points in the shown group
  int scoringZones = 0;  // of those, the ones a shot can score
  int moving = 0;        // of those, the ones a shot can only score on their way
  int spawners = 0;
  int spawnedPerShot = 0;  // what every bullet can take from the spawners
  std::string problem;     // why the level could not be examined; empty when it was

  bool winnable() const { return problem.empty() && best >= target; }
};

// "CityNight level 7: best 36 for target 25 with 3 bullets (4 of 9 zones can score)".
std::string DescribeReach(const LevelReach& reach);

// Examines the 40 levels of one level scene (entry k: level k + 1). The world needs a physics
// backend, the scene files registered and preferences it may overwrite (the level choice keys).
std::vector<LevelReach> CheckLevelScene(World& world, int buildIndex);

// Every level (1 to 40) of every level scene of the game.
std::vector<LevelReach> CheckLevelScenes(World& world);

}  // namespace pf::level
