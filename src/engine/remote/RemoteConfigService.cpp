/*
 * Holds remote values in two stages: a fetch fills fetched_, and Activate copies that to active_,
 * which is what Value reads. Dependency checks each get a thread, while a fetch becomes a closure
 * posted to the world, so the device's Fetch runs there and not in the caller. One mutex guards
 * the worker list, values, info and handler maps; device calls, joins and callbacks happen with it
 * released, because callbacks may call back into the service. Attach has to come before Fetch,
 * which needs the world to post to. The remote namespace at the end forwards the SDK's free
 * functions to the current engine's service.
 */
#include "engine/remote/RemoteConfigService.h"

#include <chrono>
#include <ctime>
#include <utility>

#include "engine/Engine.h"
#include "engine/EnumNames.h"
#include "engine/backends/null/NullRemoteConfig.h"

namespace pf {

// Starts with the null device, so device_ is set even before Attach.
RemoteConfigService::RemoteConfigService() : device_(std::make_unique<NullRemoteConfig>()) {}

RemoteConfigService::~RemoteConfigService() {
  Shutdown();
}

RemoteConfigService& RemoteConfigService::Current() {
  return Engine::Get().remote();
}

void RemoteConfigService::Attach(World& world, std::unique_ptr<RemoteConfigDevice> device) {
  world_ = &world;
  Install(std::move(device));
  // A check begun in one frame has answered by the start of the next: what its handler posts is
  // delivered in that frame whatever the worker's speed, so a run with a virtual clock repeats.
  world.AddFrameListeners([this] { JoinWorkers(); }, [] {});
}

// Joins before the old device is destroyed, since a running check holds a raw pointer to it. A
// null argument installs the null backend, so device_ is not left empty.
void RemoteConfigService::Install(std::unique_ptr<RemoteConfigDevice> device) {
  Shutdown();
  device_ = device ? std::move(device) : std::make_unique<NullRemoteConfig>();
}

void RemoteConfigService::Shutdown() {
  JoinWorkers();
}

// Swaps the list out under the lock and joins after releasing it. A worker's handler may itself
// call Value or Subscribe, which take the same mutex, so joining with it held would deadlock.
void RemoteConfigService::JoinWorkers() {
  std::vector<std::thread> workers;
  {
    std::lock_guard lock(mutex_);
    workers.swap(workers_);
  }
  for (std::thread& t : workers)
    if (t.joinable()) t.join();
}

void RemoteConfigService::CheckAndFixDependencies(
    std::function<void(remote::DependencyStatus)> onWorker) {
  // The thread keeps this raw pointer without owning the device; Install and Shutdown keep it
  // valid by joining first.
  RemoteConfigDevice* device = device_.get();
  std::lock_guard lock(mutex_);
  workers_.emplace_back([device, done = std::move(onWorker)] {
    const remote::DependencyStatus status = device->CheckDependencies();
    if (done) done(status);
  });
}

// Before Attach there is no world to post to, so the request is dropped and the continuation does
// not run.
void RemoteConfigService::Fetch(int64_t cacheExpirationSeconds,
                                std::function<void(remote::TaskState)> continuation) {
  // Any thread may ask (the readiness handler does, on its worker); the answer is the main
  // thread's.
  if (!world_) return;
  world_->Post([this, cacheExpirationSeconds, done = std::move(continuation)] {
    const int64_t nowMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count();
    // Asked without the lock, so readers on other threads are not held up while the device
    // answers.
    RemoteConfigDevice::FetchAnswer answer = device_->Fetch(cacheExpirationSeconds, nowMs);
    {
      std::lock_guard lock(mutex_);
      ++fetches_;
      info_.lastFetchStatus = answer.status;
      info_.lastFetchFailureReason = answer.reason;
      // Only a success moves the fetch time, so after a failed fetch the info still tells when the
      // last good one was. An answer time of 0 falls back to nowMs, taken when this closure runs.
      if (answer.status == remote::LastFetchStatus::kSuccess)
        info_.fetchTimeMs = answer.fetchTimeMs ? answer.fetchTimeMs : nowMs;
      if (answer.reason == remote::FetchFailureReason::kThrottled)
        info_.throttledEndTimeMs = answer.throttledEndTimeMs;
      // Replaces the whole map instead of merging, so a key the server no longer sends disappears
      // at the next Activate. An answer without values keeps the earlier ones.
      if (answer.values) fetched_ = std::move(*answer.values);
    }
    // Runs after the lock's scope has ended, so the continuation can call Activate, Value or Info;
    // the mutex is not recursive.
    if (done) done(answer.state);
  });
}

// Copies instead of moving, so activating twice without a fetch in between leaves the same values
// active.
void RemoteConfigService::Activate() {
  std::lock_guard lock(mutex_);
  active_ = fetched_;
}

// Looks only at activated values: a key that is unknown, or fetched but not yet activated, gives
// an empty string.
std::string RemoteConfigService::Value(const std::string& key) const {
  std::lock_guard lock(mutex_);
  auto it = active_.find(key);
  return it == active_.end() ? std::string() : it->second;
}

remote::ConfigInfo RemoteConfigService::Info() const {
  std::lock_guard lock(mutex_);
  return info_;
}

int RemoteConfigService::fetchCount() const {
  std::lock_guard lock(mutex_);
  return fetches_;
}

// Token and message subscriptions draw ids from one counter, so an id belongs to one map only and
// Unsubscribe can erase it from both without touching a stranger.
remote::SubscriptionId RemoteConfigService::SubscribeToken(
    std::function<void(const std::string&)> handler) {
  std::lock_guard lock(mutex_);
  const remote::SubscriptionId id = nextId_++;
  tokenHandlers_.emplace(id, std::move(handler));
  return id;
}

remote::SubscriptionId RemoteConfigService::SubscribeMessage(
    std::function<void(const remote::Message&)> handler) {
  std::lock_guard lock(mutex_);
  const remote::SubscriptionId id = nextId_++;
  messageHandlers_.emplace(id, std::move(handler));
  return id;
}

void RemoteConfigService::Unsubscribe(remote::SubscriptionId id) {
  std::lock_guard lock(mutex_);
  tokenHandlers_.erase(id);
  messageHandlers_.erase(id);
}

// Calls a copy of the handlers with the lock released, so a handler may subscribe or unsubscribe
// during the call. One removed meanwhile by another handler is still called this time.
void RemoteConfigService::RaiseToken(const std::string& token) {
  decltype(tokenHandlers_) copy;
  {
    std::lock_guard lock(mutex_);
    copy = tokenHandlers_;
  }
  for (auto& [id, h] : copy) h(token);
}

void RemoteConfigService::RaiseMessage(const remote::Message& message) {
  decltype(messageHandlers_) copy;
  {
    std::lock_guard lock(mutex_);
    copy = messageHandlers_;
  }
  for (auto& [id, h] : copy) h(message);
}

namespace remote {

namespace {
// These tables are indexed by the enum's numeric value, so their order must follow the enum
// declarations. The FromName functions search the same tables, which keeps both directions in
// agreement.
const char* const kDependencyNames[] = {
    "Available",          "UnavailableDisabled",       "UnavailableInvalid",
    "UnavailableMissing", "UnavailableUpdaterequired", "UnavailableOther"};
const char* const kTaskNames[] = {"completed", "canceled", "faulted"};
const char* const kStatusNames[] = {"success", "failure", "pending"};
const char* const kReasonNames[] = {"invalid", "throttled", "error"};
}  // namespace

const char* DependencyStatusName(DependencyStatus s) {
  return kDependencyNames[static_cast<int>(s)];
}
std::optional<DependencyStatus> DependencyStatusFromName(std::string_view n) {
  return EnumFromName<DependencyStatus>(kDependencyNames, n);
}
const char* TaskStateName(TaskState s) {
  return kTaskNames[static_cast<int>(s)];
}
std::optional<TaskState> TaskStateFromName(std::string_view n) {
  return EnumFromName<TaskState>(kTaskNames, n);
}
const char* LastFetchStatusName(LastFetchStatus s) {
  return kStatusNames[static_cast<int>(s)];
}
std::optional<LastFetchStatus> LastFetchStatusFromName(std::string_view n) {
  return EnumFromName<LastFetchStatus>(kStatusNames, n);
}
const char* FetchFailureReasonName(FetchFailureReason r) {
  return kReasonNames[static_cast<int>(r)];
}
std::optional<FetchFailureReason> FetchFailureReasonFromName(std::string_view n) {
  return EnumFromName<FetchFailureReason>(kReasonNames, n);
}

// Drops the milliseconds and treats zero or negative times as the epoch: 1500 gives
// 1970-01-01T00:00:01Z, and -5 gives 1970-01-01T00:00:00Z.
std::string FormatUtc(int64_t unixMs) {
  std::time_t seconds = static_cast<std::time_t>(unixMs > 0 ? unixMs / 1000 : 0);
  std::tm tm{};
  gmtime_r(&seconds, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return text;
}

void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onWorkerThread) {
  RemoteConfigService::Current().CheckAndFixDependencies(std::move(onWorkerThread));
}
void FetchAsync(int64_t cacheExpirationSeconds, std::function<void(TaskState)> continuation) {
  RemoteConfigService::Current().Fetch(cacheExpirationSeconds, std::move(continuation));
}
void ActivateAsync() {
  RemoteConfigService::Current().Activate();
}
std::string GetValue(std::string_view key) {
  return RemoteConfigService::Current().Value(std::string(key));
}
ConfigInfo Info() {
  return RemoteConfigService::Current().Info();
}
SubscriptionId SubscribeTokenReceived(std::function<void(const std::string&)> handler) {
  return RemoteConfigService::Current().SubscribeToken(std::move(handler));
}
SubscriptionId SubscribeMessageReceived(std::function<void(const Message&)> handler) {
  return RemoteConfigService::Current().SubscribeMessage(std::move(handler));
}
// Does nothing when no engine is current, so a subscriber that outlives the engine can still call
// it.
void Unsubscribe(SubscriptionId id) {
  if (Engine::Current()) RemoteConfigService::Current().Unsubscribe(id);
}

}  // namespace remote
}  // namespace pf
