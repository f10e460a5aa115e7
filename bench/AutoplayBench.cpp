// The bot's playthrough speed: the first open-ground levels played from a fresh install (memory
// preferences, the headless runner's engine), with the game time simulated against the wall time
// the run took. Goal: at least 1000x real time on two cores.
#include <filesystem>
#include <sstream>

#include "BenchLevel.h"
#include "autoplay/Autoplay.h"
#include "autoplay/PlayReport.h"
#include "engine/Engine.h"
#include "engine/scenario/ScenarioDriver.h"

namespace pf {
namespace {

// Argument: levels played. Counters: the run's speed (game time / wall time, the report's
// figure), its game and wall seconds, and the levels won.
void BM_AutoplayFirstLevels(benchmark::State& state) {
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "pf_bench_autoplay";
  double game = 0, wall = 0;
  int won = 0;
  for (auto _ : state) {
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    Engine engine(app::HeadlessDef(PF_ASSET_DIR));
    engine.world().device().persistentDataPath = data.string();
    RegisterSceneFiles(engine.world(), PF_ASSET_DIR);
    std::ostringstream out, err;
    ScenarioDriver driver(engine, out, err);
    autoplay::RunOptions run;
    run.levelsPerEnvironment = static_cast<int>(state.range(0));
    autoplay::PlayReport report;
    run.report = &report;
    if (autoplay::RunPlaythrough(driver, run, out) != 0)
      return state.SkipWithError("the bot did not win every level");
    game += report.gameSeconds();
    wall += report.wallSeconds();
    won += report.won();
  }
  std::filesystem::remove_all(data);
  const double runs = static_cast<double>(state.iterations());
  state.counters["speed"] = wall > 0 ? game / wall : 0;
  state.counters["game_s"] = game / runs;
  state.counters["wall_s"] = wall / runs;
  state.counters["won"] = won / runs;
}
BENCHMARK(BM_AutoplayFirstLevels)->Arg(3)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace pf
