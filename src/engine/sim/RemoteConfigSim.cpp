/*
 * Reads scripted fetch outcomes and server settings from text, and plays a remote-configuration
 * server from them. Both parsers fill a local result and copy it out only on success; the settings
 * parser uses the outcome parser for its fetch and defaultFetch fields. The setters, the
 * dependency check and Fetch share one script under mutex_, so a change is seen by the next call.
 */
#include "engine/sim/RemoteConfigSim.h"

#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

namespace pf {

namespace {
using nlohmann::json;
}  // namespace

// Words after the first are optional, and a missing one keeps the default of RemoteFetchOutcome:
// "completed" alone means success. The words are not checked against each other, so "completed
// success throttled 60" is accepted, though Fetch then sets no throttle end.
bool ParseRemoteFetchOutcome(const std::vector<std::string>& w, RemoteFetchOutcome& out,
                             std::string& error) {
  RemoteFetchOutcome o;
  if (w.empty() || w.size() > 4) return error = "expected TASK [STATUS [REASON [SECONDS]]]", false;
  auto task = remote::TaskStateFromName(w[0]);
  if (!task)
    return error = "unknown task state '" + w[0] + "' (completed, canceled, faulted)", false;
  o.task = *task;
  if (w.size() > 1) {
    auto status = remote::LastFetchStatusFromName(w[1]);
    if (!status)
      return error = "unknown fetch status '" + w[1] + "' (success, failure, pending)", false;
    o.status = *status;
  }
  if (w.size() > 2) {
    auto reason = remote::FetchFailureReasonFromName(w[2]);
    if (!reason)
      return error = "unknown failure reason '" + w[2] + "' (invalid, throttled, error)", false;
    o.reason = *reason;
  }
  if (w.size() > 3) {
    try {
      size_t used = 0;
      o.throttleSeconds = std::stoll(w[3], &used);
      // Comparing used with the size refuses a tail such as "36s". The upper limit is 365 days of
      // 86400 seconds, which keeps the later product with 1000 far inside int64_t. The throw
      // shares the handler, and so the message, with stoll's own exceptions.
      if (used != w[3].size() || o.throttleSeconds < 0 || o.throttleSeconds > 31'536'000)
        throw std::out_of_range("seconds");
    } catch (const std::exception&) {
      return error = "throttle seconds '" + w[3] + "' must be a whole number from 0 to 31536000",
             false;
    }
  }
  out = o;
  return true;
}

bool ParseRemoteConfigSettings(const std::string& text, const std::string& source,
                               RemoteConfigSettings& out, std::string& error) {
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return error = source + ": not a JSON object", false;
  RemoteConfigSettings s;
  for (auto& [key, v] : doc.items()) {
    const std::string where = source + ": \"" + key + "\"";
    if (key == "dependencies") {
      auto d =
          v.is_string() ? remote::DependencyStatusFromName(v.get<std::string>()) : std::nullopt;
      if (!d) return error = where + " must name a dependency status such as \"Available\"", false;
      s.dependencies = *d;
    } else if (key == "dependencyDelayMs") {
      // The type is tested first, since get would throw on a string. The range test is done in 64
      // bits, before the value is narrowed to int. A value written as 5.0 is refused.
      if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > 60000)
        return error = where + " must be a whole number of milliseconds from 0 to 60000", false;
      s.dependencyDelayMs = v.get<int>();
    } else if (key == "clockMs") {
      // 0 is allowed and makes Fetch use its caller's time.
      if (!v.is_number_integer() || v.get<int64_t>() < 0)
        return error = where + " must be Unix milliseconds, 0 or more", false;
      s.clockMs = v.get<int64_t>();
    } else if (key == "values") {
      if (!v.is_object()) return error = where + " must be an object of strings", false;
      for (auto& [k, value] : v.items()) {
        if (!value.is_string())
          return error = where + "." + k + " must be a string (values are fetched as text)", false;
        s.values[k] = value.get<std::string>();
      }
    } else if (key == "fetch" || key == "defaultFetch") {
      // Parses one outcome string, for the default as well as for each list entry.
      auto one = [&](const json& item, RemoteFetchOutcome& o) {
        if (!item.is_string()) return error = where + " must hold outcome strings", false;
        std::vector<std::string> words;
        std::string word;
        // The added space ends the last word, which would otherwise not be pushed. Runs of spaces
        // give no empty words.
        for (char c : item.get<std::string>() + " ") {
          if (c == ' ') {
            if (!word.empty()) words.push_back(word);
            word.clear();
          } else {
            word += c;
          }
        }
        std::string e;
        if (!ParseRemoteFetchOutcome(words, o, e)) return error = where + ": " + e, false;
        return true;
      };
      if (key == "defaultFetch") {
        if (!one(v, s.defaultOutcome)) return false;
      } else {
        if (!v.is_array()) return error = where + " must be a list of outcome strings", false;
        for (const json& item : v) {
          RemoteFetchOutcome o;
          if (!one(item, o)) return false;
          // List order is fetch order: Fetch takes from the front.
          s.outcomes.push_back(o);
        }
      }
    } else {
      return error = source + ": unknown field \"" + key + "\"", false;
    }
  }
  out = std::move(s);
  return true;
}

remote::DependencyStatus RemoteConfigSim::CheckDependencies() {
  int delay = 0;
  remote::DependencyStatus status;
  {
    // Both values are copied under the lock, which is released before the sleep; otherwise the
    // setters and Fetch would block for up to 60 seconds. A status set during the sleep is not
    // seen by this check.
    std::lock_guard lock(mutex_);
    delay = s_.dependencyDelayMs;
    status = s_.dependencies;
  }
  if (delay > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delay));
  return status;
}

// The cache expiration is ignored, so each call uses up a queued outcome while there is one.
RemoteConfigDevice::FetchAnswer RemoteConfigSim::Fetch(int64_t, int64_t nowMs) {
  std::lock_guard lock(mutex_);
  RemoteFetchOutcome o = s_.defaultOutcome;
  if (!s_.outcomes.empty()) {
    o = s_.outcomes.front();
    s_.outcomes.pop_front();
  }
  // With clockMs 1000 and 2.5 real seconds, now is 3500. Without a time source the clock stands
  // still at clockMs. realSeconds_ runs under the lock, so it must not call back into a method
  // that takes mutex_.
  const int64_t now =
      s_.clockMs > 0
          ? s_.clockMs + static_cast<int64_t>((realSeconds_ ? realSeconds_() : 0.0) * 1000)
          : nowMs;
  FetchAnswer a;
  a.state = o.task;
  a.status = o.status;
  a.reason = o.reason;
  a.fetchTimeMs = now;
  if (o.status == remote::LastFetchStatus::kSuccess) a.values = s_.values;
  // Seconds become milliseconds: with now 3500 and throttleSeconds 2, the throttle ends at 5500.
  if (o.status == remote::LastFetchStatus::kFailure &&
      o.reason == remote::FetchFailureReason::kThrottled)
    a.throttledEndTimeMs = now + o.throttleSeconds * 1000;
  return a;
}

// Replaces the whole script, including queued outcomes and values set one by one; the time source
// stays.
void RemoteConfigSim::SetSettings(RemoteConfigSettings s) {
  std::lock_guard lock(mutex_);
  s_ = std::move(s);
}
void RemoteConfigSim::SetValue(const std::string& key, const std::string& value) {
  std::lock_guard lock(mutex_);
  s_.values[key] = value;
}
void RemoteConfigSim::RemoveValue(const std::string& key) {
  std::lock_guard lock(mutex_);
  s_.values.erase(key);
}
void RemoteConfigSim::SetDependencies(remote::DependencyStatus d) {
  std::lock_guard lock(mutex_);
  s_.dependencies = d;
}
void RemoteConfigSim::QueueOutcome(const RemoteFetchOutcome& o) {
  std::lock_guard lock(mutex_);
  // Goes behind outcomes still waiting, including those from the settings.
  s_.outcomes.push_back(o);
}
void RemoteConfigSim::SetDefaultOutcome(const RemoteFetchOutcome& o) {
  std::lock_guard lock(mutex_);
  s_.defaultOutcome = o;
}

}  // namespace pf
