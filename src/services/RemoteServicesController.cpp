/*
 * Carries remote values from the SDK into preferences through two lists of callbacks. Start puts
 * the fetch in one list and the copy in the other, then asks for the dependency check, whose
 * handler sets off the first list from a worker thread. The end of a fetch sets off the second
 * list, on cancel and error as well as on success. Later returns to the foreground go straight to
 * the fetch.
 */
#include "services/RemoteServicesController.h"

#include <cerrno>
#include <cstdlib>

#include "core/PrefKeys.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Singleton.h"

namespace pf {

void RemoteServicesController::Awake() {
  log::Info("RemoteServicesController: start");
  if (!KeepFirstInstance(instance, this)) return;
}

void RemoteServicesController::Start() {
  log::Info("RemoteServicesController: first frame");
  // Both handlers are added before the dependency check starts, because its handler walks the list
  // on another thread and could otherwise find it empty.
  ServicesInitialized.push_back([this] { ActivateRemoteConfig(); });
  RemoteConfigSuccess.push_back([this] { AssignLaunchAdStatusValues(); });
  // Needs no lock, since the handler that shares this block has not been created yet.
  shared_->owner = this;
  // Not moved to the main thread: the handler runs on the SDK's worker.
  remote::CheckAndFixDependenciesAsync([shared = shared_](remote::DependencyStatus status) {
    // Held through the whole call, so OnDestroy cannot finish while the component is in use here.
    // Nothing called from OnDependencies may take this mutex again. The captured pointer keeps the
    // mutex alive after the component is gone.
    std::lock_guard lock(shared->mutex);
    if (shared->owner) shared->owner->OnDependencies(status);
  });
}

void RemoteServicesController::OnDependencies(remote::DependencyStatus status) {
  // Leaving here starts no fetch, makes no subscriptions and does not touch the flag.
  if (status != remote::DependencyStatus::kAvailable) {
    log::Error(std::string("Could not resolve all remote services dependencies: ") +
               remote::DependencyStatusName(status));
    return;
  }
  log::Info("RemoteServicesController: services ready");
  Raise(ServicesInitialized);
  // Set after the handlers have run, so a return to the foreground cannot start a fetch ahead of
  // the first one.
  isServicesInitialized = true;
  tokenSub_ = remote::SubscribeTokenReceived(
      [](const std::string&) { log::Info("Received Registration Token"); });
  messageSub_ = remote::SubscribeMessageReceived(
      [](const remote::Message& m) { log::Info("Received a new message from: " + m.from); });
}

void RemoteServicesController::OnDestroy() {
  {
    // Waits out a handler in progress. Once the owner is null a late handler does nothing, so the
    // subscription ids used below no longer change.
    std::lock_guard lock(shared_->mutex);
    shared_->owner = nullptr;
  }
  if (tokenSub_) remote::Unsubscribe(tokenSub_);
  if (messageSub_) remote::Unsubscribe(messageSub_);
  tokenSub_ = messageSub_ = 0;
  // Only the registered instance clears the reference; a duplicate being destroyed leaves the
  // first one in place.
  if (instance.get() == this) instance = {};
}

void RemoteServicesController::Raise(const std::vector<std::function<void()>>& event) {
  // Runs the handlers in the order they were added, on the caller's thread. A handler must not add
  // to the list being walked, as that could invalidate the loop's iterators.
  for (const auto& action : event) action();
}

void RemoteServicesController::ActivateRemoteConfig() {
  FetchDataAsync();
}

void RemoteServicesController::FetchDataAsync() {
  log::Info("Fetching data...");
  // The callback may arrive after the component is destroyed, so it holds a reference to test
  // rather than a bare `this`.
  remote::FetchAsync(0, [self = RefTo(this)](remote::TaskState state) {
    if (self.valid()) self.get()->FetchComplete(state);
  });
}

void RemoteServicesController::FetchComplete(remote::TaskState state) {
  switch (state) {
    case remote::TaskState::kCanceled:
      remote::ActivateAsync();
      Raise(RemoteConfigSuccess);
      log::Info("Fetch canceled.");
      break;
    case remote::TaskState::kFaulted:
      remote::ActivateAsync();
      Raise(RemoteConfigSuccess);
      log::Info("Fetch encountered an error.");
      break;
    // Raises nothing here: whether a completed fetch leads to a copy is decided by the recorded
    // status in the next switch.
    case remote::TaskState::kCompleted:
      log::Info("Fetch completed successfully!");
      break;
  }
  const remote::ConfigInfo info = remote::Info();
  switch (info.lastFetchStatus) {
    case remote::LastFetchStatus::kSuccess: {
      remote::ActivateAsync();
      const std::string ready = "Remote data loaded and ready (last fetch time " +
                                remote::FormatUtc(info.fetchTimeMs) + ").";
      log::Info(ready);
      Raise(RemoteConfigSuccess);
      log::Info(ready);
      break;
    }
    case remote::LastFetchStatus::kFailure:
      if (info.lastFetchFailureReason == remote::FetchFailureReason::kThrottled)
        log::Info("Fetch throttled until " + remote::FormatUtc(info.throttledEndTimeMs));
      else if (info.lastFetchFailureReason == remote::FetchFailureReason::kError)
        log::Info("Fetch failed for unknown reason");
      break;
    case remote::LastFetchStatus::kPending:
      log::Info("Latest Fetch call still pending.");
      break;
  }
}

// Writes `out` only on success, so callers keep their old value on failure. " +7 " gives 7, while
// "1.5" and "7 8" are refused.
bool RemoteServicesController::ParseRemoteInt(const std::string& text, int& out) {
  size_t b = 0, e = text.size();
  auto space = [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
  };
  while (b < e && space(text[b])) ++b;
  while (e > b && space(text[e - 1])) --e;
  size_t i = b;
  if (i < e && (text[i] == '+' || text[i] == '-')) ++i;
  // Catches empty text, white space alone and a lone sign.
  if (i == e) return false;
  for (size_t k = i; k < e; ++k)
    if (text[k] < '0' || text[k] > '9') return false;
  const std::string digits = text.substr(b, e - b);
  // strtoll reports overflow through errno and does not clear it on success, so an old ERANGE
  // would reject a good value. "3000000000" fits a long long but fails the int range test.
  errno = 0;
  const long long v = std::strtoll(digits.c_str(), nullptr, 10);
  if (errno == ERANGE || v < INT32_MIN || v > INT32_MAX) return false;
  out = static_cast<int>(v);
  return true;
}

void RemoteServicesController::AssignLaunchAdStatusValues() {
  log::Info("Assigning");
  const std::string launch = remote::GetValue("launchad");
  log::Info("Remote launchad raw value: " + launch);
  // The copy stops at the first value that is not a whole number; earlier ones keep their new
  // values, later ones their old.
  auto parse = [](const char* key, int& out) {
    const std::string raw = remote::GetValue(key);
    if (ParseRemoteInt(raw, out)) return true;
    log::Error(std::string("Remote value \"") + key + "\" is not a whole number: \"" + raw + "\"");
    return false;
  };
  int v = 0;
  if (!parse("launchad", v)) return;
  prefs::SetInt(prefs::kLaunchAdStatusInRemoteConfig, v);
  log::Info("launch ad value:" + std::to_string(v));
  if (!parse("LaunchAdTimeoutInSeconds", v)) return;
  prefs::SetInt(prefs::kLaunchAdTimeoutInRemoteConfig, v);
  log::Info("LaunchAdTimeoutInRemoteConfig" + std::to_string(v));
  // From here on values are parsed straight into the fields, which a bad value leaves unchanged.
  // If this one is bad, the two launch ad preferences are already new and the remaining three stay
  // old.
  if (!parse("app_resume_appopenad", appOpenResumeState)) return;
  log::Info("---appOpenResumeState-----" + std::to_string(appOpenResumeState));
  prefs::SetInt(prefs::kAppResumeAppOpenAdStatusInRemoteConfig, appOpenResumeState);
  if (!parse("gameovercrosspromotion", Crosspromovalue)) return;
  prefs::SetInt(prefs::kCrossPromotionRemoteConfig, Crosspromovalue);
  log::Info("crosspromotion value = " + std::to_string(Crosspromovalue));
  if (!parse("rateus_panel", RateValue)) return;
  prefs::SetInt(prefs::kRateUsRemoteConfig, RateValue);
  log::Info("RateUsRemoteConfig value = " + std::to_string(RateValue));
}

void RemoteServicesController::OnApplicationPause(bool paused) {
  log::Info(paused ? "RemoteServicesController: application in background"
                   : "RemoteServicesController: application in foreground");
  // Before the services are ready this does nothing; the first fetch then comes from
  // OnDependencies.
  if (!paused && isServicesInitialized.load()) FetchDataAsync();
}

}  // namespace pf
