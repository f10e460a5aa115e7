/*
 * Hands each event to the backend, if one is set, and then records it in the current analytics
 * store. The backend goes first because the event is moved into the bounded capture list
 * afterwards.
 */
#include "platform/Analytics.h"

#include <utility>

#include "engine/EngineStores.h"

namespace pf::analytics {

void LogEvent(std::string_view name, std::vector<Param> params) {
  AnalyticsStore& s = CurrentAnalyticsStore();
  Event e{std::string(name), std::move(params)};
  // A copy: the backend may replace itself (a file that stopped taking lines).
  if (auto backend = s.backend) backend(e);
  AppendBounded(s.captured, std::move(e), kCaptureLimit);
  // Counts separately from the list, so ClearCaptured does not reset it.
  ++s.logged;
}

void LogEvent(std::string_view name, std::string_view paramName, std::string_view paramValue) {
  LogEvent(name, {Param{std::string(paramName), std::string(paramValue)}});
}

const std::vector<Event>& Captured() {
  return CurrentAnalyticsStore().captured;
}
void ClearCaptured() {
  CurrentAnalyticsStore().captured.clear();
}
void SetBackend(std::function<void(const Event&)> backend) {
  CurrentAnalyticsStore().backend = std::move(backend);
}

}  // namespace pf::analytics
