// Frames per second of the desktop renderer at 1280x720 (world, interface and immediate-mode
// pass), offscreen: on a machine without a GPU this is Mesa's software rasteriser.
#ifdef PF_HAVE_DESKTOP
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "desktop/DesktopTestScene.h"
#include "engine/backends/sdl/DesktopFrontend.h"
#include "engine/scenefile/SceneLoader.h"

namespace {

// Opens a hidden 1280x720 front end on the world; false (and the benchmark skipped) without GL.
bool OpenFrontend(pf::desktop::DesktopFrontend& front, pf::World& world, benchmark::State& state) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
  pf::desktop::FrontendOptions o;
  o.hidden = true;
  o.vsync = false;
  o.assetDir = PF_ASSET_DIR;
  if (front.Open(world, o)) return true;
  state.SkipWithError("no OpenGL 3.3 context");
  return false;
}

// Times whole presented frames after `warmup` untimed ones, reported as frames per second.
void TimeFrames(pf::desktop::DesktopFrontend& front, benchmark::State& state, int warmup) {
  for (int i = 0; i < warmup; ++i) front.RenderFrame(1.0 / 60.0);
  for (auto _ : state) {
    front.RenderFrame(1.0 / 60.0);
    front.Finish();
    front.Present();
  }
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_RenderRangeScene1280x720(benchmark::State& state) {
  pf::test::TestWorld w;
  pf::desktop::DesktopFrontend front;
  if (!OpenFrontend(front, w.world(), state)) return;
  pf::test::BuildRangeScene(w);
  TimeFrames(front, state, 1);
}
BENCHMARK(BM_RenderRangeScene1280x720)->Unit(benchmark::kMillisecond)->UseRealTime();

// A shipped level scene with its scenery, targets, rifle, controls and level screens: what a
// player's frame costs. Argument: the build index (2 open ground, 5 city by night).
void BM_RenderLevelScene1280x720(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  pf::test::TestWorld w;
  pf::RegisterSceneFiles(w.world(), PF_ASSET_DIR);
  pf::desktop::DesktopFrontend front;
  if (!OpenFrontend(front, w.world(), state)) return;
  if (!w->LoadNow(static_cast<int>(state.range(0)))) {
    state.SkipWithError("the level scene does not load");
    return;
  }
  TimeFrames(front, state, 5);
  state.counters["meshes"] = front.stats().meshesDrawn;
}
BENCHMARK(BM_RenderLevelScene1280x720)
    ->Arg(2)
    ->Arg(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
#endif
