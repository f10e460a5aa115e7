// The level scene headless with the weapon in it: its load time, the median frame while the
// player stands aiming, and the frame of a shot (the bullet's creation, its first sweep and the
// ballistic prediction over the scene), once past the boards and once onto a bull's-eye, where
// bullet time starts. Goals: load < 30 ms, median frame < 0.3 ms, shot < 1 ms.
#include "BenchLevel.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "app/EngineSetup.h"
#include "core/PrefKeys.h"
#include "engine/scenefile/SceneLoader.h"
#include "level/GameManager.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "weapon/AS_ActionCamera.h"
#include "weapon/FPSController.h"
#include "weapon/FPSInputControllerMobile.h"
#include "weapon/Gun.h"
#include "weapon/GunHanddle.h"

namespace pf {
namespace {

using bench::kFrame;

using Level = bench::LevelEngine;
using bench::Median;
using bench::Millis;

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
  if (!bench::LevelOpen(1)) state.SkipWithError("level 1 is not open");
  std::vector<double> ms;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    level.world.Frame(kFrame);
    ms.push_back(Millis(std::chrono::steady_clock::now() - t0));
  }
  state.counters["median_ms"] = Median(ms);
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond);

// Turns the view onto level 1's left bull's-eye, from the view camera, as a player would aim.
bool AimAtBoard(FPSController& view) {
  const ObjectHandle bull = scene::Find("Levels/Level1/Board1/Bull");
  const Camera* eye = view.FPSCamera.get();
  if (!bull.valid() || !eye) return false;
  const Vec3 to = bull->position() - eye->object().position();
  view.rotationXtemp = std::atan2(to.x, to.z) * kRad2Deg;
  view.rotationYtemp = std::atan2(to.y, std::sqrt(to.x * to.x + to.z * to.z)) * kRad2Deg;
  return true;
}

// Argument 0: the view as the level starts, the shot flies between the boards and the prediction
// walks its whole length. Argument 1: aimed at a bull's-eye, the prediction stops at the board
// and the shot starts bullet time.
void BM_ShotFrame(benchmark::State& state) {
  Level level;
  if (!level.Load()) state.SkipWithError("the level scene did not load");
  for (int i = 0; i < 120; ++i) level.world.Frame(kFrame);
  if (state.range(0) == 1) {
    FPSController* view = FPSController::instance.get();
    if (!view || !AimAtBoard(*view)) {
      state.SkipWithError("no view or no board to aim at");
      return;
    }
    for (int i = 0; i < 60; ++i) level.world.Frame(kFrame);
  }
  FPSInputControllerMobile* controls = FPSInputControllerMobile::instance.get();
  GunHanddle* owner = controls ? controls->gunHanddle.get() : nullptr;
  Gun* gun = owner ? owner->CurrentGun.get() : nullptr;
  if (!gun) {
    state.SkipWithError("no gun in the level scene");
    return;
  }
  const GameManager* managers = GameManager::instance.get();
  const GameObject* cameraObject = managers ? managers->actionCamera.get() : nullptr;
  const AS_ActionCamera* camera =
      cameraObject ? cameraObject->GetComponent<AS_ActionCamera>() : nullptr;
  constexpr int kMaxWaitFrames = 240;
  std::vector<double> ms;
  int slowed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Ready to fire again without the bolt cycle, which would spend the level's bullets, and
    // with the action camera back from the last hit, so every shot starts from the player's view.
    for (int i = 0; i < kMaxWaitFrames; ++i) {
      gun->gunState = Gun::kReady;
      level.world.Frame(kFrame);
      if (i >= 10 && !(camera && camera->InAction) && Time::timeScale() == 1.0f) break;
    }
    gun->gunState = Gun::kReady;
    gun->AmmoIn = 1;
    gun->Clip = gun->ClipSize;
    gun->timefire = -1000;
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    controls->fireButtonClicked();
    level.world.Frame(kFrame);
    ms.push_back(Millis(std::chrono::steady_clock::now() - t0));
    if (Time::timeScale() < 1.0f) ++slowed;
  }
  // How many shots found a zone and started bullet time: all of them when aimed at the board.
  state.counters["bullet_time_shots"] = slowed;
  state.counters["median_ms"] = Median(ms);
  state.counters["max_ms"] = ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end());
}
BENCHMARK(BM_ShotFrame)->Unit(benchmark::kMicrosecond)->Iterations(200)->Arg(0)->Arg(1);

}  // namespace
}  // namespace pf
