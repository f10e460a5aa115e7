#pragma once
// ScenarioDriver: runs a line-oriented script against a world on a virtual clock (docs/scenario.md
// lists every verb). Tests, bots, benchmarks and bug reports all speak it.
//
// Owns: the verb table, the frame length, the background time banked while the application is
// paused, the log cursor of `dump log` and the run's counters. Uses the world it is given (not
// owned) and writes dumps to `out`, problems to `err`.
// Invariants: a script stops at its first failing line; every failure names the script and the
// line; verbs run between frames, never inside one.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace pf {

class World;

// The words of one script line after the verb. A word in double quotes may hold spaces; '\"' and
// '\\' escape inside it.
struct ScenarioArgs {
  std::vector<std::string> words;
  std::string line;             // the whole line
  std::vector<size_t> offsets;  // where each word starts in `line`

  size_t size() const { return words.size(); }
  const std::string& operator[](size_t i) const { return words[i]; }
  // The line from word i to its end, as written (quotes kept); "" past the last word.
  std::string Rest(size_t i) const;
};

struct VerbResult {
  enum class Kind { kOk, kUsage, kFailed };
  Kind kind = Kind::kOk;
  std::string message;

  static VerbResult Ok() { return {}; }
  // Bad arguments: the message is followed by the verb's usage.
  static VerbResult Usage(std::string m) { return {Kind::kUsage, std::move(m)}; }
  // A failed check or a refused action.
  static VerbResult Failed(std::string m) { return {Kind::kFailed, std::move(m)}; }
};

class ScenarioDriver;
using VerbHandler = std::function<VerbResult(ScenarioDriver&, const ScenarioArgs&)>;

// The verbs a driver knows, by name. Areas with scriptable parts (simulated SDKs, network) add
// theirs in a function listed in AddExtraScenarioVerbs.
class ScenarioVerbs {
 public:
  struct Verb {
    std::string name;
    std::string usage;  // e.g. "frames N"
    VerbHandler run;
  };
  // A later verb of the same name replaces the earlier one.
  void Add(std::string name, std::string usage, VerbHandler run);
  const Verb* Find(std::string_view name) const;
  const std::vector<Verb>& all() const { return verbs_; }

 private:
  std::vector<Verb> verbs_;
};

// The driver's own verbs, one function per file of this folder.
void AddTimeVerbs(ScenarioVerbs& v);    // load, frames, seconds, fps, seed, timescale, pause ...
void AddInputVerbs(ScenarioVerbs& v);   // touch, drag, click, back
void AddStateVerbs(ScenarioVerbs& v);   // pref, device, dump
void AddExpectVerbs(ScenarioVerbs& v);  // expect
// Verbs of other areas (ScenarioVerbsAll.cpp).
void AddExtraScenarioVerbs(ScenarioVerbs& v);

class ScenarioDriver {
 public:
  struct Stats {
    int lines = 0;  // lines run (comments and blank lines excluded)
    uint64_t frames = 0;
    int expectsPassed = 0;
    std::vector<std::string> scenesLoaded;
  };

  ScenarioDriver(World& world, std::ostream& out, std::ostream& err);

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
  void SetFrameSeconds(double s) { frameSeconds_ = s; }
  // Index of the first log line `dump log` has not shown yet.
  size_t& logCursor() { return logCursor_; }

 private:
  World& world_;
  std::ostream& out_;
  std::ostream& err_;
  ScenarioVerbs verbs_;
  Stats stats_;
  double frameSeconds_ = 1.0 / 60.0;
  double bankedSeconds_ = 0;
  size_t logCursor_ = 0;
};

// Splits a line into verb and words; false with a message for an unclosed quote. A '#' outside
// quotes at the start of a word begins a comment.
bool SplitScenarioLine(std::string_view line, std::string& verb, ScenarioArgs& args,
                       std::string& error);

// Number parsing for verbs: the whole word must be the number; a double must also fit a float.
bool ParseScenarioInt(const std::string& word, int64_t& out);
// The most frames one verb may run (frames, seconds, within), so a typo cannot hang a run.
inline constexpr int64_t kMaxScenarioFrames = 10'000'000;
bool ParseScenarioDouble(const std::string& word, double& out);

}  // namespace pf
