#include "app/DesktopEntry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/EngineSetup.h"
#include "app/HeadlessRunner.h"
#include "app/TimingReport.h"
#include "autoplay/LevelRecorder.h"
#include "autoplay/ReplayCode.h"
#include "engine/scenario/ScenarioDriver.h"
#include "platform/Log.h"

#ifdef PF_HAVE_DESKTOP
#include <chrono>
#include <thread>

#include "engine/backends/sdl/DesktopFrontend.h"
#endif

namespace pf::app {

bool DesktopAvailable() {
#ifdef PF_HAVE_DESKTOP
  return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr ||
         std::getenv("SDL_VIDEODRIVER") != nullptr;
#else
  return false;
#endif
}

#ifdef PF_HAVE_DESKTOP
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

// The window's frame loop: real frame times in whole ticks of 1/60 s (the part of a tick left over
// carries to the next frame, so game time keeps up with real time; at most 6 ticks, so a stall
// does not become one huge step) and a 60 frames-per-second cap when the driver gives no
// vertical sync. Whole ticks let a level's replay code repeat every frame exactly. With a frame
// count the frames are single ticks, so screenshots come out the same every run.
int Loop(World& world, desktop::DesktopFrontend& front, const AppOptions& options,
         TimingReport& timing) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  auto last = start;
  auto next = start;
  double owed = 0;  // real time not yet given to the game
  int frame = 0;
  for (; options.frames == 0 || frame < options.frames; ++frame) {
    if (!front.PumpEvents() || world.quitRequested()) break;
    double dt = autoplay::TickSeconds(1);
    if (options.frames == 0) {
      auto now = Clock::now();
      owed += std::chrono::duration<double>(now - last).count();
      last = now;
      const int ticks = static_cast<int>(std::clamp(std::lround(owed * 60.0), 1L, 6L));
      dt = autoplay::TickSeconds(ticks);
      owed = std::clamp(owed - dt, -0.1, 0.1);
    }
    timing.FrameStarted();
    front.RenderFrame(dt);
    bool lastFrame = options.frames > 0 && frame + 1 == options.frames;
    if (lastFrame && !options.screenshotPath.empty()) {
      if (!front.SaveScreenshot(options.screenshotPath)) return 1;
      std::cout << "pinecrest: wrote " << options.screenshotPath << "\n";
    }
    if (options.frames > 0) front.Finish();  // so the reported rate counts finished frames
    front.Present();
    timing.FrameEnded();
    if (options.frames == 0 && !front.vsyncActive()) {
      next +=
          std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameSeconds));
      auto now = Clock::now();
      if (next > now)
        std::this_thread::sleep_until(next);
      else
        next = now;
    }
  }
  if (options.frames > 0) {
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::cout << "pinecrest: " << frame << " frames at " << options.width << "x" << options.height
              << " in " << seconds << " s (" << (seconds > 0 ? frame / seconds : 0) << " fps)\n";
  }
  return 0;
}

}  // namespace
#endif

int RunDesktop(const AppOptions& options) {
#ifdef PF_HAVE_DESKTOP
  TimingReport timing;
  timing.MarkLibraries("libraries");
  timing.StepStarted("engine");
  // The GL driver loads and the fonts bake while the engine starts and the scene loads.
  desktop::DesktopFrontend front;
  front.Prepare();
  std::error_code ec;
  std::filesystem::create_directories(options.dataDir, ec);

  EngineDef def = DesktopDef(options.assetDir, options.dataDir + "/prefs.sqlite");
  def.echoLog = options.echoLog;
  def.analyticsFile = options.dataDir + "/analytics.jsonl";
  Engine engine(std::move(def));
  World& world = engine.world();
  world.device().persistentDataPath = options.dataDir;
  world.device().screenWidth = options.width;
  world.device().screenHeight = options.height;
  world.device().platform = "Desktop";
  // Every level played has its replay code ready on the level-complete screen.
  autoplay::LevelRecorder::Install(world).SetPlayerClosesAds(true);

  timing.StepStarted("scene");
  RegisterGameScenes(world, options.assetDir);

  int code = 0;
  if (!options.scriptPath.empty()) {
    // The script sets the stage (a level, the scope open, a shot in flight) before the window
    // shows it.
    std::ifstream in(options.scriptPath);
    if (!in) {
      std::cerr << "pinecrest: cannot read the script " << options.scriptPath << "\n";
      return 1;
    }
    ScenarioDriver driver(engine, std::cout, std::cerr);
    driver.SetScriptFolder(std::filesystem::path(options.scriptPath).parent_path().string());
    code = driver.Run(in, std::filesystem::path(options.scriptPath).filename().string());
    if (code != 0) return code;
  } else if (!world.LoadNow(options.startScene)) {
    std::cerr << "pinecrest: scene " << options.startScene << " could not be loaded\n";
    return 1;
  }

  timing.StepStarted("window");
  desktop::FrontendOptions fo;
  fo.width = options.width;
  fo.height = options.height;
  fo.assetDir = options.assetDir;
  fo.overlay = options.overlay;
  fo.hidden = options.frames > 0 && !options.screenshotPath.empty();
  if (!front.Open(world, fo)) {
    std::cerr << "pinecrest: no window could be opened (set SDL_VIDEODRIVER=offscreen to render "
                 "without a display)\n";
    return 1;
  }
  timing.StepStarted("first frame");
  code = Loop(world, front, options, timing);
  if (options.timing) timing.Print(std::cout);
  front.Close();
  return FinalSave(world, code);
#else
  AppOptions demo = options;
  demo.mode = AppMode::kHeadless;
  demo.demo = true;
  return RunHeadless(demo);
#endif
}

}  // namespace pf::app
