// The desktop renderer at 1280x720 (world, interface and immediate-mode pass), offscreen: on a
// machine without a GPU this is Mesa's software rasteriser. Each figure comes with its reference
// from the same run: the bare GL frame (clear, finish, swap) on the same context, and for the
// start-up the same window opened on an empty world. Goals: a level frame at most 8 ms (about 3x
// the bare frame), start to the first presented frame of a level at most 200 ms.
#ifdef PF_HAVE_DESKTOP
#include <time.h>

#include <cstdlib>

#include "BenchLevel.h"
#include "desktop/DesktopTestScene.h"
#include "engine/backends/gl/GlFunctions.h"
#include "engine/backends/sdl/DesktopFrontend.h"
#include "platform/UI.h"

namespace {

using pf::bench::kFrame;

pf::desktop::FrontendOptions HiddenWindow() {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  pf::desktop::FrontendOptions o;
  o.hidden = true;
  o.vsync = false;
  o.assetDir = PF_ASSET_DIR;
  return o;
}

// Opens a hidden 1280x720 front end on the world; false (and the benchmark skipped) without GL.
bool OpenFrontend(pf::desktop::DesktopFrontend& front, pf::World& world, benchmark::State& state) {
  if (front.Open(world, HiddenWindow())) return true;
  state.SkipWithError("no OpenGL 3.3 context");
  return false;
}

// The floor of a frame on this context: clear, wait for the rasteriser, swap.
double BareFrameMillis(pf::desktop::DesktopFrontend& front) {
  return pf::bench::MedianMillis(60, [&] {
    pf::gl::ClearColor(0.2f, 0.3f, 0.4f, 1);
    pf::gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    front.Finish();
    front.Present();
  });
}

// CPU time of every thread of the process (the rasteriser's threads included), in milliseconds.
double ProcessCpuMillis() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Times whole presented frames after `warmup` untimed ones: frames per second, the median frame
// and its ratio to the bare frame. `cpu_ms` is the CPU time all threads spent on a frame (median):
// on a shared machine it moves far less than the wall time and shows the rasteriser's work.
void TimeFrames(pf::desktop::DesktopFrontend& front, benchmark::State& state, int warmup) {
  for (int i = 0; i < warmup; ++i) front.RenderFrame(kFrame);
  const double bare = BareFrameMillis(front);
  std::vector<double> ms, cpu;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    const double c0 = ProcessCpuMillis();
    front.RenderFrame(kFrame);
    front.Finish();
    front.Present();
    ms.push_back(pf::bench::Millis(std::chrono::steady_clock::now() - t0));
    cpu.push_back(ProcessCpuMillis() - c0);
  }
  const double median = pf::bench::Median(ms);
  state.counters["cpu_ms"] = pf::bench::Median(cpu);
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["median_ms"] = median;
  state.counters["ref_bare_gl_ms"] = bare;
  state.counters["ratio"] = bare > 0 ? median / bare : 0;
  state.counters["meshes"] = front.stats().meshesDrawn;
  state.counters["draw_calls"] = front.stats().drawCalls;
}

void BM_RenderRangeScene1280x720(benchmark::State& state) {
  pf::test::TestWorld w;
  pf::desktop::DesktopFrontend front;
  if (!OpenFrontend(front, w.world(), state)) return;
  pf::test::BuildRangeScene(w);
  TimeFrames(front, state, 1);
}
BENCHMARK(BM_RenderRangeScene1280x720)->Unit(benchmark::kMillisecond)->UseRealTime();

// A shipped level scene at level 1 as the player aims at it: its scenery, targets, rifle, controls
// and the level's screen, the level card closed. Argument: the build index (2 open ground, 5 city
// by night).
void BM_RenderLevelScene1280x720(benchmark::State& state) {
  pf::bench::LevelEngine level;
  const int scene = static_cast<int>(state.range(0));
  if (scene != pf::bench::kLevelScene) pf::bench::ChooseLevel(1, pf::prefs::Environment::kCity);
  pf::desktop::DesktopFrontend front;
  if (!OpenFrontend(front, level.world, state)) return;
  if (!level.world.LoadNow(scene)) return state.SkipWithError("the level scene does not load");
  for (int i = 0; i < 2; ++i) front.RenderFrame(kFrame);
  if (!pf::bench::LevelOpen(1)) return state.SkipWithError("level 1 is not open");
  if (!pf::ui::Click(pf::scene::Find("Canvas/LevelPopup/Card/Close")))
    return state.SkipWithError("the level card does not close");
  // The rifle settles and the card's fade ends.
  TimeFrames(front, state, 30);
}
BENCHMARK(BM_RenderLevelScene1280x720)
    ->Arg(2)
    ->Arg(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// From nothing to the first presented frame of level 1 in a window: the engine, the window and its
// GL resources, the level scene and one drawn frame. The reference opens the same window on an
// empty world and presents one frame.
void BM_StartToFirstLevelFrameWindow(benchmark::State& state) {
  const pf::desktop::FrontendOptions window = HiddenWindow();  // sets the drivers up first
  std::vector<double> ms;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    // As the game starts: the driver loads and the fonts bake while the engine and level load.
    pf::desktop::DesktopFrontend front;
    front.Prepare();
    pf::bench::LevelEngine level;
    if (!level.Load()) return state.SkipWithError("the level scene does not load");
    if (!front.Open(level.world, window)) return state.SkipWithError("no OpenGL 3.3 context");
    front.RenderFrame(kFrame);
    front.Finish();
    front.Present();
    ms.push_back(pf::bench::Millis(std::chrono::steady_clock::now() - t0));
    front.Close();  // before the level's engine goes
  }
  std::vector<double> empty;
  for (int i = 0; i < 5; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    pf::desktop::DesktopFrontend front;
    front.Prepare();
    pf::Engine engine;
    if (!front.Open(engine.world(), window)) break;
    front.RenderFrame(kFrame);
    front.Finish();
    front.Present();
    empty.push_back(pf::bench::Millis(std::chrono::steady_clock::now() - t0));
    front.Close();
  }
  const double reference = pf::bench::Median(empty);
  const double median = pf::bench::Median(ms);
  state.counters["median_ms"] = median;
  state.counters["ref_empty_window_ms"] = reference;
  state.counters["ratio"] = reference > 0 ? median / reference : 0;
}
BENCHMARK(BM_StartToFirstLevelFrameWindow)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

}  // namespace
#endif
