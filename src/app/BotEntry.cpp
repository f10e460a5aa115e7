/*
 * Runs the bot from the command line. A replay goes to its own program; otherwise an engine is
 * built on the player's data folder, the scenes are registered and RunPlaythrough plays through a
 * scenario driver. With --desktop a per-frame callback also draws each frame in a window.
 */
#include "app/BotEntry.h"

#include <filesystem>
#include <iostream>

#include "app/EngineSetup.h"
#include "app/HeadlessRunner.h"
#include "app/ReplayEntry.h"
#include "autoplay/Autoplay.h"
#include "autoplay/LevelRecorder.h"
#include "engine/scenario/ScenarioDriver.h"

#ifdef PF_HAVE_DESKTOP
#include "engine/backends/sdl/DesktopFrontend.h"
#include "engine/backends/sdl/SdlClipboard.h"
#endif

namespace pf::app {

// --soak needs no test here because parsing it turns `autoplay` on.
bool WantsBot(const AppOptions& o) {
  return o.autoplay || !o.replayCode.empty() || !o.replayFile.empty();
}

int RunBot(const AppOptions& options) {
  // Tested first, so a replay code wins over --autoplay when both are given.
  if (!options.replayCode.empty() || !options.replayFile.empty()) return RunReplayProgram(options);
  std::error_code ec;
  // The preference store and the analytics file go in this folder, so it must exist before the
  // engine starts.
  std::filesystem::create_directories(options.dataDir, ec);
  // Used with --desktop too: its ads close by themselves, where DesktopDef would leave them
  // waiting for a player.
  EngineDef def = HeadlessDef(options.assetDir, options.dataDir + "/prefs.sqlite");
  def.echoLog = options.echoLog;
  def.analyticsFile = options.dataDir + "/analytics.jsonl";
#ifdef PF_HAVE_DESKTOP
  if (options.desktop) def.clipboard = desktop::CreateSdlClipboard;
#endif
  Engine engine(std::move(def));
  World& world = engine.world();
  world.device().persistentDataPath = options.dataDir;
  if (!RegisterGameScenes(world, options.assetDir)) return 1;
  ScenarioDriver driver(engine, std::cout, std::cerr);
  // Every level the bot wins has its code on the level-complete screen too.
  autoplay::LevelRecorder::Install(world);

  autoplay::RunOptions run;
  run.seed = static_cast<uint64_t>(options.seed);
  run.levelsPerEnvironment = options.levels;
  run.soakLevels = options.soak;
  run.printCodes = options.printCodes;
  run.reportJsonPath = options.reportPath;

#ifdef PF_HAVE_DESKTOP
  // Declared outside the `if` because the callback holds a reference to it while RunPlaythrough
  // runs.
  desktop::DesktopFrontend front;
  if (options.desktop) {
    desktop::FrontendOptions fo;
    fo.width = options.width;
    fo.height = options.height;
    fo.assetDir = options.assetDir;
    fo.overlay = options.overlay;
    if (!front.Open(world, fo)) {
      std::cerr << "pinecrest: no window could be opened\n";
      return 1;
    }
    // The window shows every frame the bot plays, at the bot's fixed 1/60 s steps.
    run.frame = [&front, &world] {
      // Closing the window only requests the quit; this frame is still drawn.
      if (!front.PumpEvents()) world.RequestQuit();
      front.RenderFrame(1.0 / 60.0);
      front.Present();
    };
  }
#endif
  const int code = autoplay::RunPlaythrough(driver, run, std::cout);
#ifdef PF_HAVE_DESKTOP
  if (options.desktop) front.Close();
#endif
  return FinalSave(world, code);
}

}  // namespace pf::app
