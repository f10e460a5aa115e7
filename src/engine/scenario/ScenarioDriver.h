#pragma once
// ScenarioDriver: runs a line-oriented script against a world on a virtual clock (docs/scenario.md
// lists every verb). Tests, bots, benchmarks and bug reports all speak it.
//
// Owns: a copy of its engine's verb table, the frame length, the background time banked while the
// application is paused, the log cursor of `dump log` and the run's counters. Uses its engine's
// world (not owned) and writes dumps to `out`, problems to `err`. Invariants: a script stops at its
// first failing line; every failure names the script and the line; verbs run between frames, never
// inside one.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/ScenarioVerbs.h"

namespace pf {

class Engine;
class World;

// The driver's own verbs, one function per file of this folder.
void AddTimeVerbs(ScenarioVerbs& v);    // load, frames, seconds, fps, seed, timescale, pause ...
void AddInputVerbs(ScenarioVerbs& v);   // touch, drag, click, back
void AddStateVerbs(ScenarioVerbs& v);   // pref, device, dump
void AddExpectVerbs(ScenarioVerbs& v);  // expect
// Verbs of the engine that act on any scene: nudge, within, call (ObjectVerbs.cpp).
void AddObjectVerbs(ScenarioVerbs& v);
// The simulated SDKs: ads, events and the expect subjects of what the game reported
// (engine/sim/SimVerbs.cpp).
void AddSimVerbs(ScenarioVerbs& v);
void AddRemoteVerbs(ScenarioVerbs& v);
// Consent, permission requests and the splash screen (engine/sim/ConsentVerbs.cpp).
void AddConsentVerbs(ScenarioVerbs& v);
void AddWebVerbs(ScenarioVerbs& v);
void AddReviewVerbs(ScenarioVerbs& v);  // the simulated store review service
void AddVideoVerbs(ScenarioVerbs& v);   // expect video (engine/video/)
// Every verb above, as each engine starts its table.
void AddEngineVerbs(ScenarioVerbs& v);

class ScenarioDriver {
 public:
  struct Stats {
    int lines = 0;  // lines run (comments and blank lines excluded)
    uint64_t frames = 0;
    int expectsPassed = 0;
    std::vector<std::string> scenesLoaded;
  };

  ScenarioDriver(Engine& engine, std::ostream& out, std::ostream& err);

  // Runs the script; 0 when every line succeeded, 1 at the first failure (reported on err).
  int Run(std::istream& script, const std::string& scriptName);
  // Runs one line; false after reporting its failure.
  bool RunLine(std::string_view line, int lineNumber, const std::string& scriptName = "script");

  World& world() { return world_; }
  std::ostream& out() { return out_; }
  ScenarioVerbs& verbs() { return verbs_; }
  Stats& stats() { return stats_; }

  // Advances n frames of the frame length. While the application is paused no frame runs (a
  // phone's game loop stops in the background); the time is banked for the first frame after
  // resume, so real time still passes.
  void Frames(int n);
  // One frame of the frame length plus the banked background time.
  void FrameWithBankedTime();
  double frameSeconds() const { return frameSeconds_; }
  // Called just before and just after every frame the driver runs (a timing report brackets
  // them); either may be empty.
  void SetFrameHooks(std::function<void()> before, std::function<void()> after) {
    beforeFrame_ = std::move(before);
    afterFrame_ = std::move(after);
  }
  void SetFrameSeconds(double s) { frameSeconds_ = s; }
  // The folder of the script being run ("" for standard input): files a script names are
  // found from there.
  const std::string& scriptFolder() const { return scriptFolder_; }
  void SetScriptFolder(std::string folder) { scriptFolder_ = std::move(folder); }
  // Index of the first log line `dump log` has not shown yet.
  size_t& logCursor() { return logCursor_; }

 private:
  void RunFrame(double seconds);

  World& world_;
  std::ostream& out_;
  std::ostream& err_;
  ScenarioVerbs verbs_;
  Stats stats_;
  double frameSeconds_ = 1.0 / 60.0;
  std::function<void()> beforeFrame_, afterFrame_;
  double bankedSeconds_ = 0;
  size_t logCursor_ = 0;
  std::string scriptFolder_;
};

}  // namespace pf
