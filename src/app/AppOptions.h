#pragma once
// The command line of the pinecrest executable.
#include <string>
#include <vector>

namespace pf::app {

enum class AppMode { kDefault, kHeadless, kValidate, kCheckLevels, kHelp };

struct AppOptions {
  AppMode mode = AppMode::kDefault;
  bool demo = false;
  std::string scriptPath;  // "" = standard input
  std::string assetDir;
  std::string dataDir = "./pinecrest-data";
  bool echoLog = false;
  // Headless runs reach the real network (the window always does).
  bool network = false;
  bool timing = false;  // print the timing report at the end of the run
  // The desktop game: window size, the scene it opens with, the frame-time overlay, and a
  // screenshot after a number of frames (then it exits). With `desktop` a script runs in the
  // window instead of headless.
  bool desktop = false;
  int width = 1280;
  int height = 720;
  int startScene = 0;
  bool overlay = false;
  std::string screenshotPath;
  int frames = 0;  // 0: run until the window closes
  // The bot: a playthrough from a fresh install (`--autoplay`), a soak of that many levels, or
  // the replay of a code; in the window with `--desktop`.
  bool autoplay = false;
  int soak = 0;
  std::string replayCode;
  std::string replayFile;  // a file holding the code (codes are long for a command line)
  int seed = 1;
  int levels = 40;  // levels of each environment the playthrough plays
  bool printCodes = false;
  std::string reportPath;  // the JSON report
};

// False with a message for an unknown option or a missing value.
bool ParseAppOptions(const std::vector<std::string>& args, AppOptions& out, std::string& error);
const char* AppUsage();

}  // namespace pf::app
