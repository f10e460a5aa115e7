/*
 * Runs a whole bot session and reports on it. RunPlaythrough prepares the device, loads scene 0
 * and lets the Bot settle and play while it fills the PlayReport; the event, coin and time totals
 * are added afterwards and the result is written out. The device is set before the scene loads, so
 * the first frame already has the fixed screen and clock.
 */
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

constexpr size_t kSoakLevelsListed = 100;

// 2026-12-25T08:00:00Z in ticks of 100 ns since 0001-01-01.
constexpr int64_t kBotClockTicks = 621355968000000000 + 1798185600LL * 10000000;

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
  // A soak keeps the first levels' records only: its figure is the game's memory, not the list's.
  if (options.soakLevels > 0) report.SetLevelsListed(kSoakLevelsListed);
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
  try {
    // A failed step skips the ones after it, so `error` keeps the first reason.
    ok = ok && bot.SettleOnMainMenu(error) && bot.PlayThrough(error);
  } catch (const Bot::QuitRequested&) {
    ok = false;
    error = "the game was asked to quit";
  }
  report.AddEvents(analytics::Captured().size());
  report.SetCoins(bot.coinsAtStart(), world.prefs().GetInt("Coins"));
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Game time is frames at 60 a second: 3600 frames count as 60 s, however long they took.
  report.SetTimes(static_cast<double>(bot.frames()) / 60.0, wall);
  out << report.Text();
  if (!ok) out << "  stopped:     " << error << "\n";
  if (options.report) *options.report = report;
  if (!options.reportJsonPath.empty()) {
    std::ofstream json(options.reportJsonPath);
    json << report.Json();
    if (!json)
      out << "  the JSON report could not be written to " << options.reportJsonPath << "\n";
  }
  // Reaching the end is not enough: losses counted in the report also give 1.
  return ok && report.lost() == 0 ? 0 : 1;
}

}  // namespace pf::autoplay
