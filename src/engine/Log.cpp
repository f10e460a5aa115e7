#include "platform/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <mutex>

#include "engine/EngineStores.h"

namespace pf::log {
namespace {

// Standard error is one per process, and so is the logger that writes to it.
spdlog::logger& Echo() {
  static std::shared_ptr<spdlog::logger> logger = [] {
    auto l = spdlog::stderr_color_st("pinecrest");
    l->set_pattern("[%l] %v");
    return l;
  }();
  return *logger;
}

void Write(LogLevel level, std::string_view text) {
  LogStore& s = CurrentLogStore();
  std::lock_guard lock(s.mutex);
  // Dropping a quarter at a time keeps a long run's appends cheap.
  if (s.lines.size() >= kCaptureLimit)
    s.lines.erase(s.lines.begin(), s.lines.begin() + kCaptureLimit / 4);
  s.lines.push_back({level, std::string(text)});
  if (s.echo) {
    if (level == LogLevel::kError) {
      Echo().error("{}", text);
    } else {
      Echo().info("{}", text);
    }
  }
}

}  // namespace

void Info(std::string_view text) {
  Write(LogLevel::kInfo, text);
}
void Error(std::string_view text) {
  Write(LogLevel::kError, text);
}
const std::vector<LogLine>& Captured() {
  return CurrentLogStore().lines;
}
void ClearCaptured() {
  LogStore& s = CurrentLogStore();
  std::lock_guard lock(s.mutex);
  s.lines.clear();
}
bool Contains(std::string_view text) {
  LogStore& s = CurrentLogStore();
  std::lock_guard lock(s.mutex);
  for (const LogLine& l : s.lines)
    if (l.text == text) return true;
  return false;
}
void SetEcho(bool echo) {
  CurrentLogStore().echo = echo;
}

}  // namespace pf::log
