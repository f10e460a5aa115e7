#include "platform/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <cstdlib>
#include <deque>
#include <memory>

namespace pf::log {
namespace {

struct State {
  std::vector<LogLine> lines;
  bool echo = std::getenv("PF_LOG") != nullptr;
  std::shared_ptr<spdlog::logger> logger;

  spdlog::logger& Logger() {
    if (!logger) {
      logger = spdlog::stderr_color_st("pinecrest");
      logger->set_pattern("[%l] %v");
    }
    return *logger;
  }
};

State& GetState() {
  static State state;
  return state;
}

void Write(LogLevel level, std::string_view text) {
  State& s = GetState();
  if (s.lines.size() >= kCaptureLimit)
    s.lines.erase(s.lines.begin(), s.lines.begin() + kCaptureLimit / 4);
  s.lines.push_back({level, std::string(text)});
  if (s.echo) {
    if (level == LogLevel::kError) {
      s.Logger().error("{}", text);
    } else {
      s.Logger().info("{}", text);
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
  return GetState().lines;
}
void ClearCaptured() {
  GetState().lines.clear();
}
bool Contains(std::string_view text) {
  for (const LogLine& l : GetState().lines)
    if (l.text == text) return true;
  return false;
}
void SetEcho(bool echo) {
  GetState().echo = echo;
}

}  // namespace pf::log
