// Playing back a shot replay code: the start-up the play came from, the level's state as it was at
// its first frame, then the recorded inputs frame by frame; at the end what came out is compared
// with what the code recorded.
#include <cstdio>
#include <ostream>

#include "autoplay/Autoplay.h"
#include "autoplay/Bot.h"
#include "autoplay/LevelState.h"
#include "autoplay/ReplayCode.h"
#include "engine/World.h"
#include "engine/ads/AdsService.h"
#include "engine/scenario/ScenarioDriver.h"
#include "engine/sim/AdNetworkSim.h"
#include "platform/Analytics.h"
#include "platform/LevelReplay.h"
#include "platform/Log.h"

namespace pf::autoplay {

namespace {

std::string Hex(uint64_t v) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

// The player's own input stays out while a replay runs, and comes back after it.
class ReplayInputOnly {
 public:
  ReplayInputOnly(InputState& input, const InputTape& tape) : input_(input) {
    input_.SetPostFilter([&tape](InputEvent&) { return tape.posting(); });
  }
  ~ReplayInputOnly() { input_.SetPostFilter(nullptr); }
  ReplayInputOnly(const ReplayInputOnly&) = delete;
  ReplayInputOnly& operator=(const ReplayInputOnly&) = delete;

 private:
  InputState& input_;
};

void RestorePrefs(Preferences& prefs, const std::vector<PrefEntry>& entries) {
  for (const PrefEntry& e : prefs.Entries()) prefs.DeleteKey(e.key);
  for (const PrefEntry& e : entries) {
    if (const auto* i = std::get_if<int32_t>(&e.value)) prefs.SetInt(e.key, *i);
    if (const auto* f = std::get_if<float>(&e.value)) prefs.SetFloat(e.key, *f);
    if (const auto* s = std::get_if<std::string>(&e.value)) prefs.SetString(e.key, *s);
  }
}

}  // namespace

int RunReplay(ScenarioDriver& driver, const std::string& text, std::ostream& out, std::ostream& err,
              const ReplayFrame& frame, ReplaySummary* summary) {
  ReplaySummary local;
  ReplaySummary& sum = summary ? *summary : local;
  ReplayCode code;
  std::string error;
  if (!DecodeReplay(text, code, error)) {
    err << "pinecrest: bad replay code: " << error << "\n";
    sum.title = "NOT A REPLAY CODE";
    sum.lines = {error};
    return 2;
  }
  World& world = driver.world();
  PrepareDevice(driver);
  world.device().screenWidth = code.screenWidth;
  world.device().screenHeight = code.screenHeight;
  world.device().pinnedClockTicks = code.clockTicks;

  // The start-up the play came from: the main menu settled, its ad slots loaded.
  PlayReport report;
  Bot bot(driver, report, BotOptions{});
  InputTape& tape = bot.tape();
  const ReplayInputOnly inputOnly(world.input(), tape);
  if (frame) bot.SetFrameRunner([&frame] { frame(TickSeconds(1), false); });
  bool settled = false;
  try {
    settled = world.LoadNow(0) && bot.SettleOnMainMenu(error);
  } catch (const Bot::QuitRequested&) {
    error = "the game was asked to quit";
  }
  if (!settled) {
    err << "pinecrest: replay: the start-up did not settle: " << error << "\n";
    sum.title = "THE REPLAY COULD NOT START";
    sum.lines = {error};
    return 1;
  }
  // The preferences exactly as they were when the level's scene loaded.
  Preferences& prefs = world.prefs();
  RestorePrefs(prefs, code.prefs);
  if (!world.LoadNow(code.buildIndex)) {
    err << "pinecrest: replay: scene " << code.buildIndex << " does not load\n";
    sum.title = "THE REPLAY COULD NOT START";
    sum.lines = {"scene " + std::to_string(code.buildIndex) + " does not load"};
    return 1;
  }
  const std::string level = world.activeSceneName() + " level " + std::to_string(code.level);
  const std::optional<LevelNumbers> numbers = ReadLevel();
  const uint64_t content = LevelContentHash(code.level);
  if (!numbers || content != code.contentHash) {
    err << "pinecrest: replay: the content of " << level
        << " changed since the code was made (code " << Hex(code.contentHash) << ", this build "
        << Hex(content) << "); the play cannot be replayed\n";
    sum.title = "LEVEL CHANGED";
    sum.lines = {"The content of " + level, "changed since the code was made"};
    return 1;
  }
  // The level's frames step from the same game time and random state as the recording's: slow
  // motion, the physics steps and the spawners depend on them.
  if (!code.random || !world.random().SetState(*code.random)) world.random().Seed(code.seed);
  if (code.phase) world.clock().SetPhase(*code.phase);
  // A play from the window: its ads waited for the player, who closed them where the code says.
  AdsDevice& ads = AdsService::Current().device();
  if (code.playerClosesAds)
    if (auto* network = dynamic_cast<AdNetworkSim*>(&ads)) network->SetAutoClose(false);
  analytics::ClearCaptured();
  size_t next = 0, step = 0, close = 0;
  const double realtimeAtStart = world.clock().realtimeSinceStartup();
  for (uint32_t f = 0; f < code.frames; ++f) {
    if (code.clockRuns)
      world.device().pinnedClockTicks =
          RunningClock(*code.clockTicks, realtimeAtStart, world.clock().realtimeSinceStartup());
    for (; close < code.adCloses.size() && code.adCloses[close] == f; ++close) ads.CloseOnScreen();
    for (; next < code.events.size() && code.events[next].frame == f; ++next)
      tape.Post(code.events[next].event);
    int ticks = 1;
    if (step < code.steps.size() && code.steps[step].frame == f) ticks = code.steps[step++].ticks;
    if (frame) {
      frame(TickSeconds(ticks), true);
    } else {
      // The driver's frame, as the bot recorded with (a paused game banks the frame's time).
      driver.SetFrameSeconds(TickSeconds(ticks));
      driver.Frames(1);
      driver.SetFrameSeconds(TickSeconds(1));
    }
  }
  const std::optional<LevelNumbers> end = ReadLevel();
  const ReplayOutcome got{end ? end->score : 0, HashPrefs(prefs.Entries()),
                          HashEvents(analytics::Captured())};
  const bool prefsSame = got.prefsHash == code.outcome.prefsHash;
  const bool eventsSame = got.eventsHash == code.outcome.eventsHash;
  const size_t eventCount = analytics::Captured().size();
  out << "replay " << level << ": score " << got.score << " (recorded " << code.outcome.score
      << "), " << code.frames << " frames, " << code.events.size() << " inputs\n";
  out << "  preferences " << (prefsSame ? "match" : "DIFFER") << ", event log (" << eventCount
      << " events) " << (eventsSame ? "matches" : "DIFFERS") << "\n";
  sum.identical = got == code.outcome;
  out << (sum.identical ? "  identical to the recording\n" : "  NOT identical to the recording\n");
  sum.title = sum.identical ? "IDENTICAL TO THE RECORDING" : "NOT IDENTICAL TO THE RECORDING";
  sum.lines = {"Replay of " + level,
               "Score " + std::to_string(got.score) + " (recorded " +
                   std::to_string(code.outcome.score) + ")" +
                   (got.score == code.outcome.score ? "" : "  DIFFERS"),
               std::string("Preferences ") + (prefsSame ? "match" : "DIFFER"),
               "Event log (" + std::to_string(eventCount) + " events) " +
                   (eventsSame ? "matches" : "DIFFERS")};
  std::string logged = "Replay: " + level + ": " + sum.title;
  for (size_t i = 1; i < sum.lines.size(); ++i) logged += "; " + sum.lines[i];
  log::Info(logged);
  // The level-complete screen the replay ends on offers the same code.
  replay::SetLastLevelCode(std::string(text));
  return sum.identical ? 0 : 1;
}

}  // namespace pf::autoplay
