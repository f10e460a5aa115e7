#include "autoplay/Autoplay.h"

#include <chrono>
#include <fstream>
#include <ostream>

#include "autoplay/Bot.h"
#include "autoplay/LevelState.h"
#include "autoplay/ReplayCode.h"
#include "engine/World.h"
#include "engine/scenario/ScenarioDriver.h"
#include "platform/Analytics.h"

namespace pf::autoplay {

namespace {

// 2026-12-25T08:00:00Z in ticks of 100 ns since 0001-01-01.
constexpr int64_t kBotClockTicks = 621355968000000000 + 1798185600LL * 10000000;

std::string Hex(uint64_t v) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

}  // namespace

void PrepareDevice(ScenarioDriver& driver) {
  DeviceFacts& d = driver.world().device();
  d.screenWidth = 1280;
  d.screenHeight = 720;
  d.pinnedClockTicks = kBotClockTicks;
}

int RunPlaythrough(ScenarioDriver& driver, const RunOptions& options, std::ostream& out) {
  World& world = driver.world();
  PrepareDevice(driver);
  PlayReport report;
  BotOptions bo;
  bo.seed = options.seed;
  bo.levelsPerEnvironment = options.levelsPerEnvironment;
  bo.printCodes = options.printCodes;
  bo.soakLevels = options.soakLevels;
  Bot bot(driver, report, bo);
  if (options.frame) bot.SetFrameRunner(options.frame);
  const auto start = std::chrono::steady_clock::now();
  std::string error;
  bool ok = world.LoadNow(0);
  if (!ok) error = "the main menu does not load";
  ok = ok && bot.SettleOnMainMenu(error) && bot.PlayThrough(error);
  report.AddEvents(analytics::Captured().size());
  report.SetCoins(bot.coinsAtStart(), world.prefs().GetInt("Coins"));
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  report.SetTimes(static_cast<double>(bot.frames()) / 60.0, wall);
  out << report.Text();
  if (!ok) out << "  stopped:     " << error << "\n";
  if (!options.reportJsonPath.empty()) {
    std::ofstream json(options.reportJsonPath);
    json << report.Json();
    if (!json)
      out << "  the JSON report could not be written to " << options.reportJsonPath << "\n";
  }
  return ok && report.lost() == 0 ? 0 : 1;
}

int RunReplay(ScenarioDriver& driver, const std::string& text, std::ostream& out, std::ostream& err,
              const std::function<void()>& frame) {
  ReplayCode code;
  std::string error;
  if (!DecodeReplay(text, code, error)) {
    err << "pinecrest: bad replay code: " << error << "\n";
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
  if (frame) bot.SetFrameRunner(frame);
  if (!world.LoadNow(0) || !bot.SettleOnMainMenu(error)) {
    err << "pinecrest: replay: the start-up did not settle: " << error << "\n";
    return 1;
  }
  // The preferences exactly as they were when the level's scene loaded.
  Preferences& prefs = world.prefs();
  for (const PrefEntry& e : prefs.Entries()) prefs.DeleteKey(e.key);
  for (const PrefEntry& e : code.prefs) {
    if (const auto* i = std::get_if<int32_t>(&e.value)) prefs.SetInt(e.key, *i);
    if (const auto* f = std::get_if<float>(&e.value)) prefs.SetFloat(e.key, *f);
    if (const auto* s = std::get_if<std::string>(&e.value)) prefs.SetString(e.key, *s);
  }
  if (!world.LoadNow(code.buildIndex)) {
    err << "pinecrest: replay: scene " << code.buildIndex << " does not load\n";
    return 1;
  }
  const std::optional<LevelNumbers> numbers = ReadLevel();
  const uint64_t content = LevelContentHash(code.level);
  if (!numbers || content != code.contentHash) {
    err << "pinecrest: replay: the content of " << world.activeSceneName() << " level "
        << code.level << " changed since the code was made (code " << Hex(code.contentHash)
        << ", this build " << Hex(content) << "); the play cannot be replayed\n";
    return 1;
  }
  world.random().Seed(code.seed);
  // The level's frames step from the same game time as the recording's: slow motion and the
  // physics steps depend on it, and the start-up before the level is shorter here.
  if (code.phase) world.clock().SetPhase(*code.phase);
  analytics::ClearCaptured();
  InputTape& tape = bot.tape();
  size_t next = 0;
  for (uint32_t f = 0; f < code.frames; ++f) {
    for (; next < code.events.size() && code.events[next].frame == f; ++next)
      tape.Post(code.events[next].event);
    bot.Frame();
  }
  const std::optional<LevelNumbers> end = ReadLevel();
  const ReplayOutcome got{end ? end->score : 0, HashPrefs(prefs.Entries()),
                          HashEvents(analytics::Captured())};
  out << "replay " << world.activeSceneName() << " level " << code.level << ": score " << got.score
      << " (recorded " << code.outcome.score << "), " << code.frames << " frames, "
      << code.events.size() << " inputs\n";
  out << "  preferences " << (got.prefsHash == code.outcome.prefsHash ? "match" : "DIFFER")
      << ", event log (" << analytics::Captured().size() << " events) "
      << (got.eventsHash == code.outcome.eventsHash ? "matches" : "DIFFERS") << "\n";
  const bool same = got == code.outcome;
  out << (same ? "  identical to the recording\n" : "  NOT identical to the recording\n");
  return same ? 0 : 1;
}

}  // namespace pf::autoplay
