#pragma once
// What the benchmarks share: an engine like the game's (Bullet, SQLite-free preferences), a level
// scene opened at a real level (its boards active), extra boards for the scaling runs, and the
// median of timed samples.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "app/EngineSetup.h"
#include "core/PrefKeys.h"
#include "engine/scenefile/SceneLoader.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace pf::bench {

// The open-ground level scene; level 1 has two boards.
constexpr int kLevelScene = 2;
constexpr double kFrame = 1.0 / 60.0;

inline double Millis(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

inline double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

// Times `fn` `samples` times and returns the median in milliseconds.
template <class F>
double MedianMillis(int samples, F&& fn) {
  std::vector<double> ms;
  ms.reserve(static_cast<size_t>(samples));
  for (int i = 0; i < samples; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    fn();
    ms.push_back(Millis(std::chrono::steady_clock::now() - t0));
  }
  return Median(std::move(ms));
}

// The preferences a player has after choosing level `level` of `env`: the level scene opens
// that level instead of none.
inline void ChooseLevel(int level, prefs::Environment env = prefs::Environment::kOpenGround) {
  prefs::SetInt(prefs::kCurrentLevelPair.For(env), level);
  prefs::SetInt(prefs::kUnlockLevelsPair.For(env), std::max(level, 1));
}

// True when the level scene is loaded with level `level`'s target group active.
inline bool LevelOpen(int level) {
  const ObjectHandle group = scene::Find("Levels/Level" + std::to_string(level));
  return group.valid() && group->activeInHierarchy();
}

// Copies of level 1's first board under `parent` until the scene holds `count` boards of level 1's
// kind in all (the two of the level included), in rows behind the level's own boards.
inline bool AddBoards(ObjectHandle parent, int count) {
  const ObjectHandle board = scene::Find("Levels/Level1/Board1");
  if (!board.valid() || !parent.valid()) return false;
  for (int i = 2; i < count; ++i) {
    const int row = (i - 2) / 80, column = (i - 2) % 80;
    const Vec3 at{-120.0f + 3.0f * static_cast<float>(column), 0.0f,
                  120.0f + 3.0f * static_cast<float>(row)};
    if (!scene::Instantiate(board, at, board->rotation(), parent).valid()) return false;
  }
  return true;
}

// An engine like the game's headless one with every scene file registered and level `level`
// chosen.
struct LevelEngine {
  Engine engine{app::HeadlessDef(PF_ASSET_DIR)};
  World& world = engine.world();
  explicit LevelEngine(int level = 1) {
    RegisterSceneFiles(world, PF_ASSET_DIR);
    ChooseLevel(level);
  }
  bool Load() { return world.LoadNow(kLevelScene); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kFrame);
  }
};

}  // namespace pf::bench
