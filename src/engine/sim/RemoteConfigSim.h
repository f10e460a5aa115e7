#pragma once
// RemoteConfigSim: the simulated remote-configuration server. Its dependency check answers after
// an optional delay on the service's worker thread; each fetch takes the next scripted outcome
// (or the default one: completed, success) and, on success, delivers the server's values.
// Scripted from a settings file (assets/settings/remote-config.json) and the `remote` verbs.
//
// Threads: the script is guarded by a mutex (the check reads it on a worker thread).
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/remote/RemoteConfigDevice.h"

namespace pf {

struct RemoteFetchOutcome {
  remote::TaskState task = remote::TaskState::kCompleted;
  remote::LastFetchStatus status = remote::LastFetchStatus::kSuccess;
  remote::FetchFailureReason reason = remote::FetchFailureReason::kInvalid;
  int64_t throttleSeconds = 0;  // a throttled fetch: refused until fetch time + this
};

struct RemoteConfigSettings {
  remote::DependencyStatus dependencies = remote::DependencyStatus::kAvailable;
  int dependencyDelayMs = 0;
  // The server's clock in Unix milliseconds at start-up (0: the system clock).
  int64_t clockMs = 1767225600000;  // 2026-01-01T00:00:00Z
  std::map<std::string, std::string> values;
  RemoteFetchOutcome defaultOutcome;
  std::deque<RemoteFetchOutcome> outcomes;  // taken one per fetch, then the default
};

// Reads the settings file's text; false with a message naming the field when it is not valid.
bool ParseRemoteConfigSettings(const std::string& text, const std::string& source,
                               RemoteConfigSettings& out, std::string& error);
// "task [status [reason [throttleSeconds]]]" words of a scripted outcome, e.g. "completed
// failure throttled 3600"; false with a message.
bool ParseRemoteFetchOutcome(const std::vector<std::string>& words, RemoteFetchOutcome& out,
                             std::string& error);

class RemoteConfigSim final : public RemoteConfigDevice {
 public:
  const char* name() const override { return "simulated"; }
  remote::DependencyStatus CheckDependencies() override;
  FetchAnswer Fetch(int64_t cacheExpirationSeconds, int64_t nowMs) override;

  // Seconds of the world's real time since start-up, for the server's clock.
  void SetRealTime(std::function<double()> realSeconds) { realSeconds_ = std::move(realSeconds); }
  void SetSettings(RemoteConfigSettings s);
  void SetValue(const std::string& key, const std::string& value);
  void RemoveValue(const std::string& key);
  void SetDependencies(remote::DependencyStatus s);
  void QueueOutcome(const RemoteFetchOutcome& o);
  void SetDefaultOutcome(const RemoteFetchOutcome& o);

 private:
  mutable std::mutex mutex_;
  RemoteConfigSettings s_;
  std::function<double()> realSeconds_;
};

}  // namespace pf
