#pragma once
// The analytics event sink as the components see it: an event is a name with an ordered list of
// named parameters, each a double or a text. The engine forwards events to the analytics SDK
// backend when one is installed and always keeps a bounded capture for tests and state dumps.
// Logging an event returns nothing the game inspects.
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace pf::analytics {

using ParamValue = std::variant<double, std::string>;

struct Param {
  std::string name;
  ParamValue value;
  bool operator==(const Param&) const = default;
};

struct Event {
  std::string name;
  std::vector<Param> params;
  bool operator==(const Event&) const = default;
};

void LogEvent(std::string_view name, std::vector<Param> params = {});
// One text parameter, the common shape of the game's milestone events.
void LogEvent(std::string_view name, std::string_view paramName, std::string_view paramValue);

// Events since start-up (or the last ClearCaptured), oldest first; the oldest are dropped past
// kCaptureLimit.
inline constexpr size_t kCaptureLimit = 5000;
const std::vector<Event>& Captured();
void ClearCaptured();

// The SDK backend that receives each event (none: capture only).
void SetBackend(std::function<void(const Event&)> backend);

}  // namespace pf::analytics
