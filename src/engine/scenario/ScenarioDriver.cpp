/*
 * Cuts script lines into words, looks the first word up in the verb table and runs its handler,
 * reporting failures under the script's name and line number. Run feeds RunLine one line at a
 * time; RunLine has SplitScenarioLine fill a ScenarioArgs, and the handler gets the driver itself
 * so that it can run frames or write output. Frames and FrameWithBankedTime both advance the world
 * through RunFrame. They share bankedSeconds_, which the first fills while the application is
 * paused and the second spends.
 */
#include "engine/scenario/ScenarioDriver.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <istream>
#include <limits>
#include <ostream>

#include "engine/Engine.h"
#include "engine/World.h"
#include "engine/ads/AdsService.h"

namespace pf {

// Cuts from the raw line, not from the split words, so quotes and escapes survive and the result
// can be split again, as `within` does. For `within 5 expect x "a # b" # note`, Rest(1) is `expect
// x "a # b"`: the first # is inside quotes, the second is not.
std::string ScenarioArgs::Rest(size_t i) const {
  if (i >= offsets.size()) return {};
  std::string rest = line.substr(offsets[i]);
  while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.back()))) rest.pop_back();
  // A trailing comment is not part of the value.
  bool quoted = false;
  for (size_t k = 0; k < rest.size(); ++k) {
    // An escaped character is skipped whole, so \" does not end the quoted part. Outside quotes a
    // backslash is plain text, as in SplitScenarioLine.
    if (rest[k] == '\\' && quoted) {
      ++k;
    } else if (rest[k] == '"') {
      quoted = !quoted;
    } else if (rest[k] == '#' && !quoted && k > 0 &&
               std::isspace(static_cast<unsigned char>(rest[k - 1]))) {
      rest.resize(k);
      while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.back())))
        rest.pop_back();
      break;
    }
  }
  return rest;
}

// A name already in the table is overwritten in place, so the last registration wins and names
// stay unique. A pointer from Find may therefore show another verb after a later Add.
void ScenarioVerbs::Add(std::string name, std::string usage, VerbHandler run) {
  for (Verb& v : verbs_)
    if (v.name == name) {
      v = Verb{std::move(name), std::move(usage), std::move(run)};
      return;
    }
  verbs_.push_back(Verb{std::move(name), std::move(usage), std::move(run)});
}

const ScenarioVerbs::Verb* ScenarioVerbs::Find(std::string_view name) const {
  for (const Verb& v : verbs_)
    if (v.name == name) return &v;
  return nullptr;
}

// Follows the same rule as Add: one entry per name, the last one wins.
void ScenarioVerbs::AddExpectSubject(ExpectSubject subject) {
  for (ExpectSubject& s : subjects_)
    if (s.name == subject.name) {
      s = std::move(subject);
      return;
    }
  subjects_.push_back(std::move(subject));
}

const ScenarioVerbs::ExpectSubject* ScenarioVerbs::FindExpectSubject(std::string_view name) const {
  for (const ExpectSubject& s : subjects_)
    if (s.name == name) return &s;
  return nullptr;
}

// True with an empty verb means a blank or comment line, not an error. The verb is left out of
// args, whose words and offsets run in parallel: `pref set k` gives verb `pref`, words `set` and
// `k`, offsets 5 and 9. An unclosed quote returns false with both still empty.
bool SplitScenarioLine(std::string_view line, std::string& verb, ScenarioArgs& args,
                       std::string& error) {
  args = ScenarioArgs{};
  args.line = std::string(line);
  verb.clear();
  std::vector<std::string> words;
  std::vector<size_t> offsets;
  size_t i = 0;
  while (i < line.size()) {
    if (std::isspace(static_cast<unsigned char>(line[i]))) {
      ++i;
      continue;
    }
    // Tested just where a word starts, so `a#b` stays one word while `a #b` ends after `a`.
    if (line[i] == '#') break;
    offsets.push_back(i);
    std::string word;
    // The closing quote ends the word even with no space after it: `"a"b` is two words. `""` gives
    // an empty word, the way to pass an empty text.
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        // The next character is taken literally, so \n yields the letter n, not a line break.
        if (c == '\\' && i < line.size()) {
          word += line[i++];
        } else if (c == '"') {
          closed = true;
          break;
        } else {
          word += c;
        }
      }
      if (!closed) {
        error = "unclosed quote";
        return false;
      }
    } else {
      while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
        word += line[i++];
    }
    words.push_back(std::move(word));
  }
  if (words.empty()) return true;
  verb = words.front();
  args.words.assign(words.begin() + 1, words.end());
  args.offsets.assign(offsets.begin() + 1, offsets.end());
  return true;
}

// The end check refuses trailing text: `12px` fails, though out already holds 12 by then, so
// callers must test the result before using out. from_chars also refuses a leading space or plus
// sign.
bool ParseScenarioInt(const std::string& word, int64_t& out) {
  const char* end = word.data() + word.size();
  auto r = std::from_chars(word.data(), end, out);
  return !word.empty() && r.ec == std::errc() && r.ptr == end;
}

// The range test also turns away `inf` and `nan`, which from_chars can read: a comparison with NaN
// is false.
bool ParseScenarioDouble(const std::string& word, double& out) {
  const char* end = word.data() + word.size();
  auto r = std::from_chars(word.data(), end, out);
  // Every number a verb reads ends up in a float: beyond its range the conversion is undefined.
  return !word.empty() && r.ec == std::errc() && r.ptr == end &&
         std::fabs(out) <= std::numeric_limits<float>::max();
}

// Order matters if two of these register the same name, since the later one replaces the earlier.
void AddEngineVerbs(ScenarioVerbs& v) {
  AddTimeVerbs(v);
  AddInputVerbs(v);
  AddStateVerbs(v);
  AddExpectVerbs(v);
  AddObjectVerbs(v);
  AddSimVerbs(v);
  AddRemoteVerbs(v);
  AddConsentVerbs(v);
  AddWebVerbs(v);
  AddReviewVerbs(v);
  AddVideoVerbs(v);
}

ScenarioDriver::ScenarioDriver(Engine& engine, std::ostream& out, std::ostream& err)
    : world_(engine.world()), out_(out), err_(err), verbs_(engine.verbs()) {}

// Blank and comment lines are counted too, so the number in a message matches the script's own
// line, starting at 1.
int ScenarioDriver::Run(std::istream& script, const std::string& scriptName) {
  std::string line;
  int number = 0;
  while (std::getline(script, line)) {
    ++number;
    if (!RunLine(line, number, scriptName)) return 1;
  }
  return 0;
}

bool ScenarioDriver::RunLine(std::string_view line, int lineNumber, const std::string& scriptName) {
  std::string where = scriptName + ":" + std::to_string(lineNumber) + ": ";
  std::string verb, error;
  ScenarioArgs args;
  if (!SplitScenarioLine(line, verb, args, error)) {
    err_ << where << error << "\n";
    return false;
  }
  if (verb.empty()) return true;
  const ScenarioVerbs::Verb* v = verbs_.Find(verb);
  if (!v) {
    err_ << where << "unknown verb '" << verb << "'\n";
    return false;
  }
  // Counted before the handler runs, so a line that fails is included, but one with an unknown
  // verb is not.
  ++stats_.lines;
  VerbResult r = v->run(*this, args);
  switch (r.kind) {
    case VerbResult::Kind::kOk:
      return true;
    case VerbResult::Kind::kUsage:
      err_ << where << "bad argument: " << r.message << " (usage: " << v->usage << ")\n";
      return false;
    case VerbResult::Kind::kFailed:
      err_ << where << r.message << "\n";
      return false;
  }
  return false;
}

// The pause is tested anew for each frame, because a frame may itself pause or resume the
// application. At 1/60 s, 30 frames asked for while paused run nothing and bank 0.5 s.
void ScenarioDriver::Frames(int n) {
  for (int i = 0; i < n; ++i) {
    // A full-screen ad pauses the game as on a phone, but its own countdown needs the frames.
    if (world_.applicationPaused() && !AdsService::Current().covering()) {
      bankedSeconds_ += frameSeconds_;
      continue;
    }
    // The bank is left alone here; it waits for FrameWithBankedTime.
    RunFrame(frameSeconds_);
  }
}

// The counter rises before the after hook, which thus sees its own frame counted.
void ScenarioDriver::RunFrame(double seconds) {
  if (beforeFrame_) beforeFrame_();
  world_.Frame(seconds);
  ++stats_.frames;
  if (afterFrame_) afterFrame_();
}

// After 0.5 s banked at 1/60 s a frame, the world gets one step of about 0.517 s. The bank is
// emptied before the frame runs, so time banked during that frame is kept for the next call.
void ScenarioDriver::FrameWithBankedTime() {
  double s = frameSeconds_ + bankedSeconds_;
  bankedSeconds_ = 0;
  RunFrame(s);
}

}  // namespace pf
