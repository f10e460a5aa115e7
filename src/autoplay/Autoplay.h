#pragma once
// The bot's programs: a playthrough with its report, a soak, and the replay of a shot replay
// code. Each runs on an engine the caller made (headless or in the window) through a
// ScenarioDriver; `frame` runs one frame of 1/60 s (the driver's own by default, the window's
// render loop when it shows the play).
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace pf {
class ScenarioDriver;
}

namespace pf::autoplay {

class PlayReport;

struct RunOptions {
  uint64_t seed = 1;
  int levelsPerEnvironment = 40;
  int soakLevels = 0;            // > 0: replay open-ground levels this many times instead
  bool printCodes = false;       // each won level's code on standard output
  std::string reportJsonPath;    // "" = none
  std::function<void()> frame;   // null: the driver's frames
  PlayReport* report = nullptr;  // when given, receives the run's report as well
};

// The device as the bot's runs and their codes have it: a 1280x720 screen, the wall clock held
// at 2026-12-25 08:00 UTC.
void PrepareDevice(ScenarioDriver& driver);

// From a fresh start (scene 0 not yet loaded) plays every level; prints the report. Exit code 0
// when every level was won.
int RunPlaythrough(ScenarioDriver& driver, const RunOptions& options, std::ostream& out);

// What a replay came out as, for the window to show.
struct ReplaySummary {
  bool identical = false;
  std::string title;               // "IDENTICAL TO THE RECORDING", "NOT IDENTICAL ..."
  std::vector<std::string> lines;  // the level, then score, preferences and event log
};

// How a replay steps its frames: `seconds` of real time, and whether the frame belongs to the
// level's replay (the window paces those at their real speed) or to the start-up before it.
using ReplayFrame = std::function<void(double seconds, bool level)>;

// Replays a code; prints what it ended in and whether that is what the code recorded. Exit code
// 0 when identical, 1 when the play came out differently or the level's content changed, 2 for a
// code that is not well formed. While it runs only its own inputs reach the game.
int RunReplay(ScenarioDriver& driver, const std::string& code, std::ostream& out, std::ostream& err,
              const ReplayFrame& frame = {}, ReplaySummary* summary = nullptr);

}  // namespace pf::autoplay
