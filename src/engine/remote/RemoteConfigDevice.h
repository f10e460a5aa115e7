#pragma once
// RemoteConfigDevice: what stands behind the remote-configuration SDK (platform/RemoteConfig.h):
// the null backend (no remote services) or the simulated server. The engine's RemoteConfigService
// owns it, runs the dependency check on a worker thread and answers fetches on the main thread.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "platform/RemoteConfig.h"

namespace pf {

class RemoteConfigDevice {
 public:
  struct FetchAnswer {
    remote::TaskState state = remote::TaskState::kFaulted;
    remote::LastFetchStatus status = remote::LastFetchStatus::kFailure;
    remote::FetchFailureReason reason = remote::FetchFailureReason::kError;
    int64_t throttledEndTimeMs = 0;
    int64_t fetchTimeMs = 0;  // 0: the time the fetch was asked
    // The server's values when the fetch reached it (status success).
    std::optional<std::map<std::string, std::string>> values;
  };

  virtual ~RemoteConfigDevice() = default;
  virtual const char* name() const = 0;
  // On a worker thread; may block for as long as the check takes.
  virtual remote::DependencyStatus CheckDependencies() = 0;
  // On the main thread; `nowMs` is the fetch time in Unix milliseconds.
  virtual FetchAnswer Fetch(int64_t cacheExpirationSeconds, int64_t nowMs) = 0;
};

}  // namespace pf
