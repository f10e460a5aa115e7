/*
 * Draws spawn points and templates at random for the spawners, and keeps the pool of free indices
 * up to date between spawns.
 */
#include "level/SpawnPool.h"

#include <algorithm>
#include <string>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace pf::spawnpool {

int PickPosition(const std::vector<int>& pool) {
  if (pool.empty()) return -1;
  return Random::Range(0, static_cast<int>(pool.size()));
}

// The rejoin comes before the removal, so a `chosen` equal to `last` still ends up outside the
// pool. With pool {1, 2}, last 0 and chosen 2, the pool grows to {1, 2, 0}, shrinks to {1, 0}, and
// last becomes 2.
void Finish(std::vector<int>& pool, int chosen, int& last) {
  if (std::find(pool.begin(), pool.end(), last) == pool.end()) pool.push_back(last);
  if (auto it = std::find(pool.begin(), pool.end(), chosen); it != pool.end()) pool.erase(it);
  last = chosen;
}

ObjectHandle SpawnPoint(const std::vector<ObjectHandle>& points, int index, const char* spawner) {
  if (index >= 0 && static_cast<size_t>(index) < points.size() && points[index].valid())
    return points[index];
  log::Error(std::string(spawner) + ": no spawn point " + std::to_string(index) + " (" +
             std::to_string(points.size()) + " points)");
  return {};
}

ObjectHandle RandomTemplate(const std::vector<ObjectHandle>& templates) {
  if (templates.empty()) return {};
  return templates[static_cast<size_t>(Random::Range(0, static_cast<int>(templates.size())))];
}

}  // namespace pf::spawnpool
