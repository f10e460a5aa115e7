#pragma once
// The spawn-point rotation the target spawners share. A pool lists spawn-point indices; the last
// index used stays out of it, so a target never comes back at the spot it just left, and the spot
// before that returns. Because the last index starts at 0, spawn point 0 joins the pool at the
// first spawn even when the scene did not list it.
#include <vector>

#include "platform/Handle.h"

namespace pf::spawnpool {

// A position in the pool (0 to size - 1), uniformly at random; -1 for an empty pool.
int PickPosition(const std::vector<int>& pool);

// After spawning at `chosen`: the last index rejoins the pool when missing, the chosen index
// leaves it (its first occurrence) and becomes the last index.
void Finish(std::vector<int>& pool, int chosen, int& last);

// The spawn point with that index, or a null handle (logged with the spawner's name) when the
// index is outside the list or the point is gone.
ObjectHandle SpawnPoint(const std::vector<ObjectHandle>& points, int index, const char* spawner);

// A random entry of a template list; a null handle for an empty list.
ObjectHandle RandomTemplate(const std::vector<ObjectHandle>& templates);

}  // namespace pf::spawnpool
