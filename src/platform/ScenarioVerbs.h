#pragma once
// What a scenario verb is: its words, its result and the table of verbs by name. The engine's
// scenario driver runs scripts with the table; the engine and the game each add their verbs to it
// (the game through its engine definition), so the game's verbs call the game's own code.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Handle.h"

namespace pf {

// The driver running the script. Only the engine's own verbs use it; a game verb acts on the
// scene through the platform API.
class ScenarioDriver;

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

using VerbHandler = std::function<VerbResult(ScenarioDriver&, const ScenarioArgs&)>;

// The verbs a driver knows, by name.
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

  // A subject of `expect` added by another area: `words` words name it (its own name included);
  // `read` puts the actual value, as JSON text, into `actualJson`, or fails.
  struct ExpectSubject {
    std::string name;
    size_t words = 1;
    std::function<VerbResult(ScenarioDriver&, const ScenarioArgs&, std::string& actualJson)> read;
  };
  void AddExpectSubject(ExpectSubject subject);
  const ExpectSubject* FindExpectSubject(std::string_view name) const;

 private:
  std::vector<Verb> verbs_;
  std::vector<ExpectSubject> subjects_;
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

namespace scenario {
// The object a script names: a path from a root or a bare name, inactive objects included;
// template copies under "[templates]" are never meant.
ObjectHandle FindScriptObject(const std::string& pathOrName);
}  // namespace scenario

}  // namespace pf
