#pragma once
// RemoteConfigService: the platform layer of the remote-configuration and messaging SDK, owned by
// the engine. It owns the device (the null backend unless the engine definition chose one), runs
// each dependency check on a worker thread of its own (joined at the start of the next frame),
// answers fetches on the main thread at the start of the next frame, keeps the fetched and the
// activated values and the config info, and raises the messaging events.
//
// Invariants: a fetch continuation runs on the main thread; values, info and subscriptions are
// guarded by one mutex, so any thread may read them; Shutdown joins every worker before the world
// goes (the engine calls it first thing in its destructor), so no worker posts to a dead world.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/World.h"
#include "engine/remote/RemoteConfigDevice.h"

namespace pf {

class RemoteConfigService {
 public:
  RemoteConfigService();
  ~RemoteConfigService();
  RemoteConfigService(const RemoteConfigService&) = delete;
  RemoteConfigService& operator=(const RemoteConfigService&) = delete;

  void Attach(World& world, std::unique_ptr<RemoteConfigDevice> device);
  // Replaces the device (tests script their own server); joins the running workers first.
  void Install(std::unique_ptr<RemoteConfigDevice> device);
  RemoteConfigDevice& device() { return *device_; }
  void Shutdown();

  void CheckAndFixDependencies(std::function<void(remote::DependencyStatus)> onWorker);
  void Fetch(int64_t cacheExpirationSeconds, std::function<void(remote::TaskState)> continuation);
  void Activate();
  std::string Value(const std::string& key) const;
  remote::ConfigInfo Info() const;
  // Fetches answered so far (for scenario checks).
  int fetchCount() const;

  remote::SubscriptionId SubscribeToken(std::function<void(const std::string&)> handler);
  remote::SubscriptionId SubscribeMessage(std::function<void(const remote::Message&)> handler);
  void Unsubscribe(remote::SubscriptionId id);
  // The server sends a registration token or a message (called by the simulator's verbs).
  void RaiseToken(const std::string& token);
  void RaiseMessage(const remote::Message& message);

  static RemoteConfigService& Current();

 private:
  void JoinWorkers();

  World* world_ = nullptr;
  std::unique_ptr<RemoteConfigDevice> device_;
  std::vector<std::thread> workers_;
  mutable std::mutex mutex_;
  std::map<std::string, std::string> fetched_;
  std::map<std::string, std::string> active_;
  remote::ConfigInfo info_;
  int fetches_ = 0;
  remote::SubscriptionId nextId_ = 1;
  std::map<remote::SubscriptionId, std::function<void(const std::string&)>> tokenHandlers_;
  std::map<remote::SubscriptionId, std::function<void(const remote::Message&)>> messageHandlers_;
};

}  // namespace pf
