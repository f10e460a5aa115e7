// Frames per second of the desktop renderer at 1280x720 (world, interface and immediate-mode
// pass), offscreen: on a machine without a GPU this is Mesa's software rasteriser.
#ifdef PF_HAVE_DESKTOP
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "desktop/DesktopTestScene.h"
#include "engine/backends/sdl_gl/DesktopFrontend.h"

namespace {

void BM_RenderRangeScene1280x720(benchmark::State& state) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
  pf::test::TestWorld w;
  pf::desktop::DesktopFrontend front;
  pf::desktop::FrontendOptions o;
  o.hidden = true;
  o.vsync = false;
  o.assetDir = PF_ASSET_DIR;
  if (!front.Open(w.world(), o)) {
    state.SkipWithError("no OpenGL 3.3 context");
    return;
  }
  pf::test::BuildRangeScene(w);
  front.RenderFrame(1.0 / 60.0);
  for (auto _ : state) {
    front.RenderFrame(1.0 / 60.0);
    front.Finish();
    front.Present();
  }
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderRangeScene1280x720)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
#endif
