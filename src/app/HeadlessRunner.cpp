/*
 * Runs the game without a window from the demo script, a script file or standard input, and turns
 * the outcome into an exit code. RunHeadless completes the engine definition, builds the engine,
 * prepares its world with scenes and the level recorder, and then hands control to a
 * ScenarioDriver. FinalSave may still change the driver's code before it is reported. RunValidate
 * is a separate path that runs no script.
 */
#include "app/HeadlessRunner.h"

#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/EngineSetup.h"
#include "app/ModuleWeb.h"
#include "app/TimingReport.h"
#include "autoplay/LevelRecorder.h"
#include "engine/scenario/ScenarioDriver.h"
#include "engine/scenefile/SceneLoader.h"
#include "platform/Log.h"

namespace pf::app {

namespace {

// The result line follows `code` alone: errors counted from the captured log are shown but do not
// turn an ok into FAILED.
void PrintSummary(ScenarioDriver& driver, World& world, const std::string& script, int code) {
  const ScenarioDriver::Stats& s = driver.stats();
  size_t errors = 0;
  for (const LogLine& l : log::Captured()) errors += l.level == LogLevel::kError;
  std::string scenes;
  for (const std::string& n : s.scenesLoaded) scenes += (scenes.empty() ? "" : ", ") + n;
  std::cout << "Pinecrest Fox headless demo\n"
            << "  script:        " << script << " (" << s.lines << " commands)\n"
            << "  scenes loaded: " << (scenes.empty() ? "none" : scenes) << "\n"
            << "  frames:        " << s.frames << " (" << world.clock().time()
            << " s of game time)\n"
            << "  checks passed: " << s.expectsPassed << "\n"
            << "  log:           " << log::Captured().size() << " lines, " << errors << " errors\n"
            << "  result:        " << (code == 0 ? "ok" : "FAILED") << "\n";
}

}  // namespace

int RunHeadless(const AppOptions& options) {
  // Declared before the driver, whose frame hooks hold a reference to it, so it outlives the
  // driver.
  TimingReport timing;
  std::error_code ec;
  std::filesystem::create_directories(options.dataDir, ec);

  // Every change to the definition has to come before it is moved into the engine; a later one
  // would not reach it.
  EngineDef def = HeadlessDef(options.assetDir, options.dataDir + "/prefs.sqlite");
  def.echoLog = options.echoLog;
  if (options.network) def.web = CreateModuleWeb;
  def.analyticsFile = options.dataDir + "/analytics.jsonl";
  Engine engine(std::move(def));
  World& world = engine.world();
  world.device().persistentDataPath = options.dataDir;
  RegisterGameScenes(world, options.assetDir);

  // A script's levels have their replay codes on the level-complete screen as in the window.
  autoplay::LevelRecorder::Install(world);
  ScenarioDriver driver(engine, std::cout, std::cerr);
  if (options.timing)
    driver.SetFrameHooks([&timing] { timing.FrameStarted(); }, [&timing] { timing.FrameEnded(); });
  int code = 0;
  std::string scriptName;
  // The demo wins when a script path is given too; with neither, commands come from standard
  // input.
  if (options.demo || !options.scriptPath.empty()) {
    std::string path = options.demo ? options.assetDir + "/scenarios/demo.scn" : options.scriptPath;
    std::ifstream in(path);
    if (!in) {
      std::cerr << "pinecrest: cannot read the script " << path << "\n";
      return 1;
    }
    scriptName = std::filesystem::path(path).filename().string();
    driver.SetScriptFolder(std::filesystem::path(path).parent_path().string());
    code = driver.Run(in, scriptName);
  } else {
    scriptName = "stdin";
    code = driver.Run(std::cin, scriptName);
  }
  // Saving comes before the summary so that a lost save shows there: a code of 0 becomes 1 and the
  // result reads FAILED.
  code = FinalSave(world, code);
  if (options.demo) PrintSummary(driver, world, scriptName, code);
  if (options.timing) timing.Print(std::cout);
  return code;
}

// A failed run keeps its own code: 3 stays 3 even when the save fails too.
int FinalSave(World& world, int code) {
  if (world.FlushPreferences()) return code;
  std::cerr << "pinecrest: the last preference changes could not be saved (the log says why)\n";
  return code == 0 ? 1 : code;
}

int RunValidate(const AppOptions& options) {
  // With no preferences path the store stays in memory, so validating leaves no database behind.
  Engine engine(HeadlessDef(options.assetDir));
  std::vector<std::string> errors = ValidateAssets(options.assetDir);
  for (const std::string& e : errors) std::cout << e << "\n";
  if (!errors.empty()) {
    std::cout << errors.size() << " problem(s) in " << options.assetDir << "\n";
    return 1;
  }
  std::cout << "All scene and template files in " << options.assetDir << " are valid\n";
  return 0;
}

}  // namespace pf::app
