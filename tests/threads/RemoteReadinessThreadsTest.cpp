// The readiness path of the remote-configuration SDK: the dependency check answers on a worker
// thread, whose handler logs, starts a fetch and raises an atomic flag while the main thread keeps
// logging and running frames; the fetch's continuation runs on the main thread.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/Engine.h"
#include "engine/sim/RemoteConfigSim.h"
#include "platform/Log.h"
#include "platform/RemoteConfig.h"

namespace pf {
namespace {

TEST(RemoteReadinessThreadsTest, WorkerRaisesTheFlagAndTheFetchCompletesOnTheMainThread) {
  EngineDef def;
  def.remote = [] {
    auto sim = std::make_unique<RemoteConfigSim>();
    RemoteConfigSettings s;
    s.dependencyDelayMs = 2;
    s.values = {{"launchad", "2"}};
    sim->SetSettings(s);
    return sim;
  };
  Engine engine(std::move(def));
  std::atomic<bool> ready{false};
  std::atomic<int> completions{0};
  const std::thread::id mainThread = std::this_thread::get_id();
  for (int i = 0; i < 8; ++i) {
    remote::CheckAndFixDependenciesAsync([&](remote::DependencyStatus status) {
      if (status != remote::DependencyStatus::kAvailable) return;
      log::Info("ready on the worker");
      remote::FetchAsync(0, [&](remote::TaskState state) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        EXPECT_EQ(state, remote::TaskState::kCompleted);
        remote::ActivateAsync();
        EXPECT_EQ(remote::GetValue("launchad"), "2");
        ++completions;
      });
      ready = true;
    });
  }
  // The workers answer one after another, each after its delay: the main thread waits for all
  // eight within a generous bound of wall time (a loaded machine is slow), logging as it goes.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (completions < 8 && std::chrono::steady_clock::now() < giveUp) {
    log::Info("main thread frame");
    engine.world().Frame(1.0 / 60.0);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  engine.remote().Shutdown();
  EXPECT_TRUE(ready.load());
  EXPECT_EQ(completions.load(), 8);
  EXPECT_EQ(engine.remote().fetchCount(), 8);
}

// However slow the worker, what its handler posts arrives in the frame after the check began:
// the fetch is answered then, never a frame or two later, so a run on a virtual clock repeats.
TEST(RemoteReadinessThreadsTest, ASlowWorkersAnswerArrivesInTheNextFrame) {
  EngineDef def;
  def.remote = [] {
    auto sim = std::make_unique<RemoteConfigSim>();
    RemoteConfigSettings s;
    s.dependencyDelayMs = 30;
    sim->SetSettings(s);
    return sim;
  };
  Engine engine(std::move(def));
  std::atomic<int> completions{0};
  engine.world().Frame(1.0 / 60.0);
  remote::CheckAndFixDependenciesAsync([&](remote::DependencyStatus) {
    remote::FetchAsync(0, [&](remote::TaskState) { ++completions; });
  });
  EXPECT_EQ(engine.remote().fetchCount(), 0);
  engine.world().Frame(1.0 / 60.0);
  EXPECT_EQ(completions.load(), 1);
  EXPECT_EQ(engine.remote().fetchCount(), 1);
}

}  // namespace
}  // namespace pf
