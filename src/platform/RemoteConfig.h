#pragma once
// The remote-configuration and messaging SDK as the game sees it: check and fix the SDK's
// dependencies, fetch the server's values with a cache expiration, activate them, read a value by
// key as a string, the config info of the last fetch, and the messaging events.
//
// Threads: the dependency check answers on a worker thread of the SDK (the handler must only touch
// atomics, log, start a fetch or subscribe). A fetch's continuation runs on the main thread at
// the start of a frame. Values, info and the subscriptions may be used from any thread. Messaging
// handlers may run on any thread.
//
// Without a remote backend installed (the default) the dependencies are reported unavailable and
// no fetch reaches a server.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace pf::remote {

enum class DependencyStatus {
  kAvailable,
  kUnavailableDisabled,
  kUnavailableInvalid,
  kUnavailableMissing,
  kUnavailableUpdateRequired,
  kUnavailableOther
};
// "Available", "UnavailableDisabled", "UnavailableInvalid", "UnavailableMissing",
// "UnavailableUpdaterequired", "UnavailableOther"
const char* DependencyStatusName(DependencyStatus s);
std::optional<DependencyStatus> DependencyStatusFromName(std::string_view name);

// How an asynchronous task ended.
enum class TaskState { kCompleted, kCanceled, kFaulted };
const char* TaskStateName(TaskState s);  // "completed", "canceled", "faulted"
std::optional<TaskState> TaskStateFromName(std::string_view name);

enum class LastFetchStatus { kSuccess, kFailure, kPending };
const char* LastFetchStatusName(LastFetchStatus s);  // "success", "failure", "pending"
std::optional<LastFetchStatus> LastFetchStatusFromName(std::string_view name);

enum class FetchFailureReason { kInvalid, kThrottled, kError };
const char* FetchFailureReasonName(FetchFailureReason r);  // "invalid", "throttled", "error"
std::optional<FetchFailureReason> FetchFailureReasonFromName(std::string_view name);

struct ConfigInfo {
  LastFetchStatus lastFetchStatus = LastFetchStatus::kPending;
  FetchFailureReason lastFetchFailureReason = FetchFailureReason::kInvalid;
  int64_t fetchTimeMs = 0;         // Unix milliseconds of the last successful fetch
  int64_t throttledEndTimeMs = 0;  // Unix milliseconds until which fetches are refused
};

// "2026-01-01T00:00:00Z" for Unix milliseconds (whole seconds; 1970 for values before it).
std::string FormatUtc(int64_t unixMs);

void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onWorkerThread);
// Fetches from the server; values cached for less than `cacheExpirationSeconds` would be reused
// (0: always ask the server). The continuation runs on the main thread.
void FetchAsync(int64_t cacheExpirationSeconds, std::function<void(TaskState)> continuation);
// Makes the last fetched values the ones GetValue returns. Completes at once on this SDK.
void ActivateAsync();
// The activated value of `key`; "" for a key the server does not have.
std::string GetValue(std::string_view key);
ConfigInfo Info();

struct Message {
  std::string from;
  std::string body;
};
using SubscriptionId = uint64_t;
SubscriptionId SubscribeTokenReceived(std::function<void(const std::string& token)> handler);
SubscriptionId SubscribeMessageReceived(std::function<void(const Message& message)> handler);
void Unsubscribe(SubscriptionId id);

}  // namespace pf::remote
