// Frame cost of the engine core: many idle components, many waiting routines.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "platform/Component.h"
#include "platform/GameObject.h"

namespace pf {
namespace {

// Each benchmark builds its own engine, fills the world before the timed loop, then times
// World::Frame with a 1/60 s step. Idle gives a frame one cheap Update per component, while
// Sleeper supplies routines that stay suspended.
class Idle : public Component {
  PF_COMPONENT(Idle)
 public:
  int ticks = 0;
  void Update() override { ++ticks; }
};

class Sleeper : public Component {
  PF_COMPONENT(Sleeper)
 public:
  // At 1/60 s a frame, 1e9 seconds is 6e10 frames, so no routine finishes during a run and the
  // waiting count holds.
  Routine Sleep() { co_await wait::Seconds(1e9); }
};

void BM_FrameTenThousandIdleComponents(benchmark::State& state) {
  Engine engine;
  World& world = engine.world();
  for (int i = 0; i < 10000; ++i) world.CreateObject("o")->AddComponent<Idle>();
  world.Frame(1.0 / 60);  // first frame runs every Start
  for (auto _ : state) world.Frame(1.0 / 60);
  // Counts components, not frames, so the reported rate is component updates per second.
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FrameTenThousandIdleComponents)->Unit(benchmark::kMicrosecond);

void BM_FrameHundredThousandWaitingRoutines(benchmark::State& state) {
  Engine engine;
  World& world = engine.world();
  auto* s = world.CreateObject("sleeper")->AddComponent<Sleeper>();
  for (int i = 0; i < 100000; ++i) s->StartRoutine(s->Sleep());
  world.Frame(1.0 / 60);
  for (auto _ : state) world.Frame(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_FrameHundredThousandWaitingRoutines)->Unit(benchmark::kMicrosecond);

void BM_InstantiateAndDestroyTree(benchmark::State& state) {
  Engine engine;
  World& world = engine.world();
  ObjectHandle tmpl = world.CreateObject("tmpl");
  // Root plus eight parts: each copy is nine objects. The template stays in the world, so its
  // parts belong to the timed frames too.
  for (int i = 0; i < 8; ++i) world.CreateObject("part", tmpl)->AddComponent<Idle>();
  for (auto _ : state) {
    ObjectHandle copy = world.Instantiate(tmpl, nullptr, nullptr, {}, true);
    world.Destroy(copy, 0);
    world.Frame(1.0 / 60);
  }
}
BENCHMARK(BM_InstantiateAndDestroyTree)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pf
