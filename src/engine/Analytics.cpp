#include "platform/Analytics.h"

#include <utility>

namespace pf::analytics {
namespace {

struct Sink {
  std::vector<Event> captured;
  std::function<void(const Event&)> backend;
};

Sink& TheSink() {
  static Sink sink;
  return sink;
}

}  // namespace

void LogEvent(std::string_view name, std::vector<Param> params) {
  Sink& s = TheSink();
  Event e{std::string(name), std::move(params)};
  if (s.backend) s.backend(e);
  if (s.captured.size() >= kCaptureLimit) s.captured.erase(s.captured.begin());
  s.captured.push_back(std::move(e));
}

void LogEvent(std::string_view name, std::string_view paramName, std::string_view paramValue) {
  LogEvent(name, {Param{std::string(paramName), std::string(paramValue)}});
}

const std::vector<Event>& Captured() {
  return TheSink().captured;
}
void ClearCaptured() {
  TheSink().captured.clear();
}
void SetBackend(std::function<void(const Event&)> backend) {
  TheSink().backend = std::move(backend);
}

}  // namespace pf::analytics
