// The headless level frame as the scene grows, side by side with its reference measured in the
// same run: the level scene at level 1 (two boards) against the same scene with 40, 400 and 4000
// boards, active or held by an inactive object; an engine frame of 10,000 components that
// override no callback against the empty engine's frame; the level scene's load against building
// as many bare objects; start to the first frame of a level against start to an empty frame.
// Goals: linear in the boards and at most 2 ms with 4000; inactive boards cost nothing; 10,000 idle
// components at most 0.02 ms a frame; load at most 10 ms; start to the first frame at most 50 ms.
#include "BenchLevel.h"

#include "engine/Engine.h"
#include "platform/Component.h"

namespace pf {
namespace {

using bench::kFrame;
using bench::MedianMillis;

constexpr int kSamples = 300;

// Argument: boards in the level. Counters: the median frame, the reference (the level's own two
// boards, before the copies are added), their ratio and the ratio per board added.
void BM_HeadlessBoards(benchmark::State& state) {
  const int boards = static_cast<int>(state.range(0));
  const bool inactive = state.range(1) != 0;
  bench::LevelEngine level;
  if (!level.Load()) return state.SkipWithError("the level scene did not load");
  level.Frames(120);
  if (!bench::LevelOpen(1)) return state.SkipWithError("level 1 is not open");
  const double reference = MedianMillis(kSamples, [&] { level.Frames(1); });
  ObjectHandle holder = scene::Find("Levels/Level1");
  if (inactive) {
    holder = scene::CreateObject("Spare boards");
    holder->SetActive(false);
  }
  if (!bench::AddBoards(holder, boards)) return state.SkipWithError("no board to copy");
  level.Frames(120);
  std::vector<double> ms;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    level.world.Frame(kFrame);
    ms.push_back(bench::Millis(std::chrono::steady_clock::now() - t0));
  }
  const double median = bench::Median(ms);
  state.counters["median_ms"] = median;
  state.counters["ref_2_boards_ms"] = reference;
  state.counters["ratio"] = reference > 0 ? median / reference : 0;
  state.counters["objects"] = static_cast<double>(level.world.objectCount());
}
BENCHMARK(BM_HeadlessBoards)
    ->ArgNames({"boards", "inactive"})
    ->Args({2, 0})
    ->Args({40, 0})
    ->Args({400, 0})
    ->Args({4000, 0})
    ->Args({4000, 1})
    ->Unit(benchmark::kMicrosecond);

class NoCallbacks : public Component {
  PF_COMPONENT(NoCallbacks)
 public:
  int value = 0;
};

// 10,000 components that override none of the per-frame callbacks, against the empty engine.
void BM_FrameTenThousandComponentsWithoutCallbacks(benchmark::State& state) {
  Engine engine;
  World& world = engine.world();
  world.Frame(kFrame);
  const double reference = MedianMillis(kSamples, [&] { world.Frame(kFrame); });
  for (int i = 0; i < 10000; ++i) world.CreateObject("o")->AddComponent<NoCallbacks>();
  world.Frame(kFrame);
  std::vector<double> ms;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    world.Frame(kFrame);
    ms.push_back(bench::Millis(std::chrono::steady_clock::now() - t0));
  }
  const double median = bench::Median(ms);
  state.counters["median_ms"] = median;
  state.counters["ref_empty_ms"] = reference;
  state.counters["ratio"] = reference > 0 ? median / reference : 0;
}
BENCHMARK(BM_FrameTenThousandComponentsWithoutCallbacks)->Unit(benchmark::kMicrosecond);

// The level scene's load (after the first, as when a level is restarted) against creating and
// destroying as many bare objects in one build.
void BM_LevelSceneLoadAgainstBareObjects(benchmark::State& state) {
  std::vector<double> ms;
  size_t objects = 0;
  {
    bench::LevelEngine level;
    if (!level.Load()) return state.SkipWithError("the level scene did not load");
    objects = level.world.objectCount();
    for (auto _ : state) {
      const auto t0 = std::chrono::steady_clock::now();
      const bool ok = level.Load();
      ms.push_back(bench::Millis(std::chrono::steady_clock::now() - t0));
      if (!ok) return state.SkipWithError("the level scene did not load");
    }
  }
  // One engine at a time: the reference runs after the level's engine is gone.
  Engine bare;
  World& world = bare.world();
  const double reference = MedianMillis(20, [&] {
    world.BeginBuild();
    const ObjectHandle root = world.CreateObject("root");
    for (size_t i = 1; i < objects; ++i) world.CreateObject("o", root);
    world.EndBuild();
    world.Destroy(root, 0);
    world.Frame(kFrame);
  });
  const double median = bench::Median(ms);
  state.counters["median_ms"] = median;
  state.counters["ref_bare_objects_ms"] = reference;
  state.counters["ratio"] = reference > 0 ? median / reference : 0;
  state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_LevelSceneLoadAgainstBareObjects)->Unit(benchmark::kMillisecond);

// From nothing to the first frame of level 1, headless: the engine, the scene files, the level
// scene's load and its first frame; the reference is an engine and one frame of an empty world.
void BM_StartToFirstLevelFrameHeadless(benchmark::State& state) {
  std::vector<double> ms;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    {
      bench::LevelEngine level;
      if (!level.Load()) return state.SkipWithError("the level scene did not load");
      level.world.Frame(kFrame);
      ms.push_back(bench::Millis(std::chrono::steady_clock::now() - t0));
    }
  }
  std::vector<double> empty;
  for (int i = 0; i < 20; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    Engine engine{app::HeadlessDef(PF_ASSET_DIR)};
    engine.world().Frame(kFrame);
    empty.push_back(bench::Millis(std::chrono::steady_clock::now() - t0));
  }
  const double reference = bench::Median(empty);
  const double median = bench::Median(ms);
  state.counters["median_ms"] = median;
  state.counters["ref_empty_engine_ms"] = reference;
  state.counters["ratio"] = reference > 0 ? median / reference : 0;
}
BENCHMARK(BM_StartToFirstLevelFrameHeadless)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace pf
