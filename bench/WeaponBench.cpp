// The level scene headless with the weapon in it: its load time, the median frame while the
// player stands aiming, and the frame of a shot (the bullet's creation, its first sweep and the
// ballistic prediction over the scene). Goals: load < 30 ms, median frame < 0.3 ms, shot < 1 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/World.h"
#include "engine/backends/bullet/BulletPhysics.h"
#include "engine/scenefile/SceneLoader.h"
#include "core/PrefKeys.h"
#include "weapon/FPSInputControllerMobile.h"
#include "weapon/Gun.h"
#include "weapon/GunHanddle.h"

namespace pf {
namespace {

constexpr int kLevelScene = 2;
constexpr double kFrame = 1.0 / 60.0;

struct Level {
  World world;
  std::unique_ptr<BulletPhysics> physics = CreateBulletPhysics(world);
  Level() {
    RegisterAllComponents();
    RegisterSceneFiles(world, PF_ASSET_DIR);
    prefs::SetInt(prefs::kCurrentLevel, 1);
    prefs::SetInt(prefs::kUnlockLevels, 1);
  }
  bool Load() { return world.LoadNow(kLevelScene); }
};

double Millis(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

void BM_LevelSceneLoad(benchmark::State& state) {
  Level level;
  std::vector<double> ms;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    const bool ok = level.Load();
    ms.push_back(Millis(std::chrono::steady_clock::now() - t0));
    if (!ok) state.SkipWithError("the level scene did not load");
  }
  state.counters["median_ms"] = Median(ms);
}
BENCHMARK(BM_LevelSceneLoad)->Unit(benchmark::kMillisecond);

void BM_LevelFrame(benchmark::State& state) {
  Level level;
  if (!level.Load()) state.SkipWithError("the level scene did not load");
  for (int i = 0; i < 120; ++i) level.world.Frame(kFrame);
  std::vector<double> ms;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    level.world.Frame(kFrame);
    ms.push_back(Millis(std::chrono::steady_clock::now() - t0));
  }
  state.counters["median_ms"] = Median(ms);
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond);

void BM_ShotFrame(benchmark::State& state) {
  Level level;
  if (!level.Load()) state.SkipWithError("the level scene did not load");
  for (int i = 0; i < 120; ++i) level.world.Frame(kFrame);
  FPSInputControllerMobile* controls = FPSInputControllerMobile::instance.get();
  GunHanddle* owner = controls ? controls->gunHanddle.get() : nullptr;
  Gun* gun = owner ? owner->CurrentGun.get() : nullptr;
  if (!gun) {
    state.SkipWithError("no gun in the level scene");
    return;
  }
  std::vector<double> ms;
  for (auto _ : state) {
    state.PauseTiming();
    // Ready to fire again without waiting out the bolt cycle.
    gun->gunState = Gun::kReady;
    gun->AmmoIn = 1;
    gun->Clip = gun->ClipSize;
    gun->timefire = -1000;
    for (int i = 0; i < 10; ++i) level.world.Frame(kFrame);
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    controls->fireButtonClicked();
    level.world.Frame(kFrame);
    ms.push_back(Millis(std::chrono::steady_clock::now() - t0));
  }
  state.counters["median_ms"] = Median(ms);
  state.counters["max_ms"] = ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end());
}
BENCHMARK(BM_ShotFrame)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace
}  // namespace pf
