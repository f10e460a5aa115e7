// The simulated ad network raises its callbacks on a thread of its own; the platform layer posts
// each one to the main thread. Built on its own (tests/threads, the engine without the game) so
// the ThreadSanitizer preset builds and runs only this.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/ads/AdsService.h"
#include "engine/sim/AdNetworkSim.h"
#include "platform/Ads.h"

namespace pf {
namespace {

constexpr double kFrame = 1.0 / 60.0;

TEST(AdCallbackThreadsTest, RaisedOnTheSimulatorsThreadAndRunOnTheMainThread) {
  AdNetworkSim network;
  std::mutex m;
  std::vector<std::function<void()>> posted;
  std::vector<std::thread::id> postedFrom;
  std::atomic<int> covers{0};
  network.Attach(AdsDevice::Host{[&](std::function<void()> task) {
                                   std::lock_guard<std::mutex> lock(m);
                                   postedFrom.push_back(std::this_thread::get_id());
                                   posted.push_back(std::move(task));
                                 },
                                 [&](bool) { ++covers; }});
  // The simulator's clock is the world's, so it needs an engine.
  Engine engine;
  int loaded = 0;
  for (int i = 0; i < 20; ++i)
    network.Load({ads::Format::kRewarded, "unit", ads::Orientation::kPortrait},
                 [&](ads::AdHandle ad, std::optional<ads::AdError>) {
                   // Raised on the simulator's thread: post as the platform layer does.
                   std::lock_guard<std::mutex> lock(m);
                   postedFrom.push_back(std::this_thread::get_id());
                   posted.push_back([&loaded, ad] { loaded += ad != nullptr; });
                 });
  for (int i = 0; i < 60; ++i) {
    engine.world().Frame(kFrame);
    network.Step(engine.world().clock().realtimeSinceStartup());
  }
  std::vector<std::function<void()>> tasks;
  {
    std::lock_guard<std::mutex> lock(m);
    tasks.swap(posted);
    ASSERT_EQ(postedFrom.size(), 20u);
    for (std::thread::id id : postedFrom) EXPECT_NE(id, std::this_thread::get_id());
  }
  for (auto& t : tasks) t();
  EXPECT_EQ(loaded, 20);
}

// Through the engine: loads, shows, rewards and closes of many ads, every game-visible callback
// on the main thread.
TEST(AdCallbackThreadsTest, EngineDeliversEveryCallbackOnTheMainThread) {
  EngineDef def;
  def.ads = [] {
    auto network = std::make_unique<AdNetworkSim>();
    network->defaults().loadDelaySeconds = 0.05;
    network->defaults().showSeconds = 0.1;
    return network;
  };
  Engine engine(std::move(def));
  const std::thread::id mainThread = std::this_thread::get_id();
  int offMain = 0, loads = 0, rewards = 0, closes = 0;
  auto onMain = [&] { offMain += std::this_thread::get_id() != mainThread; };
  std::vector<ads::AdHandle> held;
  for (int round = 0; round < 10; ++round) {
    ads::LoadRewarded("unit", ads::DefaultRequest(),
                      [&](ads::AdHandle ad, std::optional<ads::AdError>) {
                        onMain();
                        ++loads;
                        if (!ad) return;
                        ad->events.OnAdFullScreenContentClosed = [&] {
                          onMain();
                          ++closes;
                        };
                        held.push_back(ad);
                      });
    for (int i = 0; i < 10; ++i) engine.world().Frame(kFrame);
    if (!held.empty() && held.back()->CanShowAd())
      held.back()->Show([&](const ads::Reward&) {
        onMain();
        ++rewards;
      });
    for (int i = 0; i < 20; ++i) engine.world().Frame(kFrame);
  }
  EXPECT_EQ(offMain, 0);
  EXPECT_EQ(loads, 10);
  EXPECT_EQ(rewards, 10);
  EXPECT_EQ(closes, 10);
  EXPECT_FALSE(engine.world().applicationPaused());
}

}  // namespace
}  // namespace pf
