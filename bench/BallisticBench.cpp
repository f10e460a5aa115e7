// The ballistic look-ahead at the shot, over a 40-target scene: the step-by-step walk (one ray per
// unit of arc) against the query that casts only near zones. Both run the same table of shots;
// the test suite checks they return the same zones. Time is per shot.
#include <benchmark/benchmark.h>

#include "../tests/physics/BallisticScene.h"
#include "app/EngineSetup.h"

namespace pf {
namespace {

namespace bs = ballistic_scene;

using Predictor = PredictedZone (*)(const BallisticShot&, const ZoneTest&);

void RunTable(benchmark::State& state, Predictor predict) {
  Engine engine(app::HeadlessDef(PF_ASSET_DIR));
  World& world = engine.world();
  bs::Build();
  world.Frame(1.0 / 60);
  const std::vector<bs::NamedShot> shots = bs::Shots();
  const ZoneTest isZone = bs::IsZone;
  int64_t rays = 0, found = 0;
  for (auto _ : state) {
    for (const bs::NamedShot& s : shots) {
      PredictedZone z = predict(s.shot, isZone);
      rays += z.raysCast;
      found += z.found;
      benchmark::DoNotOptimize(z);
    }
  }
  int64_t n = state.iterations() * static_cast<int64_t>(shots.size());
  state.SetItemsProcessed(n);
  // Seconds per shot (printed with a unit prefix, e.g. 15.2us).
  state.counters["per_shot"] = benchmark::Counter(
      static_cast<double>(n), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["rays_per_shot"] = static_cast<double>(rays) / static_cast<double>(n);
  state.counters["zones_found"] =
      static_cast<double>(found) / static_cast<double>(state.iterations());
  state.counters["shots"] = static_cast<double>(shots.size());
}

void BM_PredictBySegments(benchmark::State& state) {
  RunTable(state, &PredictFirstZoneBySegments);
}
BENCHMARK(BM_PredictBySegments)->Unit(benchmark::kMillisecond);

void BM_PredictFirstZone(benchmark::State& state) {
  RunTable(state, &PredictFirstZone);
}
BENCHMARK(BM_PredictFirstZone)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pf
