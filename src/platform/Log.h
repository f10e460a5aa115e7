#pragma once
// The platform log. Two levels: information for diagnostics, error for failed operations of the
// SDKs, files and the network. Texts are written exactly as given (no prefix is added to the text
// itself), so tests can compare them. A capture sink records every line for tests and dumps.
#include <string>
#include <string_view>
#include <vector>

namespace pf {

enum class LogLevel { kInfo, kError };

struct LogLine {
  LogLevel level;
  std::string text;
};

namespace log {
void Info(std::string_view text);
void Error(std::string_view text);

// Lines since start-up (or the last ClearCaptured), in order. Bounded: the oldest lines are dropped
// past kCaptureLimit so a long run cannot grow without end.
inline constexpr size_t kCaptureLimit = 20000;
const std::vector<LogLine>& Captured();
void ClearCaptured();
// True when any captured line equals text exactly.
bool Contains(std::string_view text);
// Whether lines are also printed to standard error (off in tests unless PF_LOG is set).
void SetEcho(bool echo);
}  // namespace log

}  // namespace pf
