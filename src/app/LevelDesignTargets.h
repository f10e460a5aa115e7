#pragma once
// What the level-design check needs to know about spawners, moving targets and the shape of a
// level group (see LevelDesignCheck.h).
// - A spawner puts up one target at a time, and a shot can take each one it puts up, so a spawner
//   adds, for every bullet, the best zone of its worst spot: the lowest, over the spots its
//   rotation uses and the templates it copies, of the best zone that can score there. A balloon
//   spot counts only within the bullet's reach before the balloon pops (0.1 s of flight).
// - A moving target is reachable when a shot can score it somewhere along its way: the group is
//   run for a few seconds of game time and every zone that can score at some moment counts.
// - In a level whose hit targets vanish, the continue after a failure shows the hidden targets
//   again: a target itself, or child 1 of child 0 of each target in levels 13, 31 and 36. A group
//   where a hit would hide anything else is refused.
#include <functional>
#include <string>
#include <vector>

#include "platform/GameObject.h"

namespace pf::level {

using ZoneTest = std::function<bool(const GameObject& zone)>;

// The object under the group that spawned copies and spawn points belong to: true for zones in
// a spawner's subtree, which the fixed-target pass leaves to the spawner pass.
bool UnderSpawner(const GameObject& zone, ObjectHandle group);

// The points every bullet can take from the group's spawners (0 when it has none): the best of
// the spawners, each at its worst spot. `spawners` counts the spawners found.
int SpawnerPointsPerShot(ObjectHandle group, float muzzleVelocity, const ZoneTest& canScore,
                         int& spawners);

// Whether the group holds a target that moves.
bool HasMovingTargets(ObjectHandle group);

// "" when every zone's hidden part is one the continue shows again, else what is wrong.
std::string ContinueShapeProblem(ObjectHandle group, int level);

}  // namespace pf::level
