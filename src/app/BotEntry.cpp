#include "app/BotEntry.h"

#include <filesystem>
#include <iostream>

#include "app/EngineSetup.h"
#include "app/HeadlessRunner.h"
#include "autoplay/Autoplay.h"
#include "engine/scenario/ScenarioDriver.h"
#include "engine/scenefile/SceneLoader.h"

#ifdef PF_HAVE_DESKTOP
#include "engine/backends/sdl/DesktopFrontend.h"
#endif

namespace pf::app {

bool WantsBot(const AppOptions& o) {
  return o.autoplay || !o.replayCode.empty();
}

int RunBot(const AppOptions& options) {
  const bool replay = !options.replayCode.empty();
  // A replay starts from nothing of its own: preferences in memory, no analytics file.
  std::error_code ec;
  if (!replay) std::filesystem::create_directories(options.dataDir, ec);
  const std::string prefsPath = replay ? std::string{} : options.dataDir + "/prefs.sqlite";
  EngineDef def = HeadlessDef(options.assetDir, prefsPath);
  def.echoLog = options.echoLog;
  if (!replay) def.analyticsFile = options.dataDir + "/analytics.jsonl";
  Engine engine(std::move(def));
  World& world = engine.world();
  world.device().persistentDataPath = options.dataDir;
  if (RegisterSceneFiles(world, options.assetDir) == 0) {
    std::cerr << "pinecrest: no scene files in " << options.assetDir << "/scenes\n";
    return 1;
  }
  ScenarioDriver driver(engine, std::cout, std::cerr);

  autoplay::RunOptions run;
  run.seed = static_cast<uint64_t>(options.seed);
  run.levelsPerEnvironment = options.levels;
  run.soakLevels = options.soak;
  run.printCodes = options.printCodes;
  run.reportJsonPath = options.reportPath;

#ifdef PF_HAVE_DESKTOP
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
      if (!front.PumpEvents()) world.RequestQuit();
      front.RenderFrame(1.0 / 60.0);
      front.Present();
    };
  }
#endif
  int code = replay
                 ? autoplay::RunReplay(driver, options.replayCode, std::cout, std::cerr, run.frame)
                 : autoplay::RunPlaythrough(driver, run, std::cout);
#ifdef PF_HAVE_DESKTOP
  if (options.desktop) front.Close();
#endif
  return replay ? code : FinalSave(world, code);
}

}  // namespace pf::app
