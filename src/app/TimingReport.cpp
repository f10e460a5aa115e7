#include "app/TimingReport.h"

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace pf::app {

namespace {
double Millis(TimingReport::Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// The steady clock's reading when the process started, in nanoseconds (0: not recorded). Written
// once by the pre-initialiser below, before any other code of the process runs.
int64_t gProcessStartNs = 0;

// Runs from the program's pre-initialisers: after the libraries are mapped, before any of their
// initialisers (the sanitizers' runtime included, hence no instrumentation here). The steady
// clock is CLOCK_MONOTONIC.
__attribute__((no_sanitize("address", "undefined"))) void RecordProcessStart(int, char**, char**) {
  timespec now{};
  if (clock_gettime(CLOCK_MONOTONIC, &now) == 0)
    gProcessStartNs = static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}
__attribute__((section(".preinit_array"),
               used)) void (*const kRecordProcessStart)(int, char**, char**) = &RecordProcessStart;

TimingReport::Clock::time_point StartOrNow() {
  if (gProcessStartNs == 0) return TimingReport::Clock::now();
  return TimingReport::Clock::time_point(std::chrono::nanoseconds(gProcessStartNs));
}
}  // namespace

TimingReport::TimingReport() : start_(StartOrNow()) {}

void TimingReport::MarkLibraries(std::string name) {
  if (gProcessStartNs != 0 && marks_.empty()) marks_.emplace_back(std::move(name), 0.0);
}

void TimingReport::StepStarted(std::string name) {
  if (!frameMs_.empty()) return;
  marks_.emplace_back(std::move(name), Millis(Clock::now() - start_));
}

std::vector<TimingReport::Step> TimingReport::steps() const {
  std::vector<Step> out;
  for (size_t i = 0; i < marks_.size(); ++i) {
    const double end = i + 1 < marks_.size() ? marks_[i + 1].second : firstFrameMs_;
    out.push_back({marks_[i].first, std::max(0.0, end - marks_[i].second)});
  }
  return out;
}

void TimingReport::FrameEnded() {
  const Clock::time_point now = Clock::now();
  if (frameMs_.empty()) firstFrameMs_ = Millis(now - start_);
  frameMs_.push_back(Millis(now - frameStart_));
}

double TimingReport::FrameMsQuantile(double q) const {
  if (frameMs_.empty()) return 0;
  std::vector<double> sorted = frameMs_;
  std::sort(sorted.begin(), sorted.end());
  const double at = std::clamp(q, 0.0, 1.0) * static_cast<double>(sorted.size() - 1);
  return sorted[static_cast<size_t>(std::lround(at))];
}

void TimingReport::Print(std::ostream& out) const {
  out << "pinecrest: timing: first frame " << firstFrameMs_ << " ms, " << frameMs_.size()
      << " frames, median " << FrameMsQuantile(0.5) << " ms, p95 " << FrameMsQuantile(0.95)
      << " ms, slowest " << FrameMsQuantile(1.0) << " ms, peak memory " << PeakMemoryMb()
      << " MB\n";
  const std::vector<Step> parts = steps();
  if (parts.empty() || frameMs_.empty()) return;
  out << "pinecrest: start-up:";
  for (size_t i = 0; i < parts.size(); ++i)
    out << (i ? ", " : " ") << parts[i].name << " " << parts[i].ms << " ms";
  out << "\n";
}

double PeakMemoryMb() {
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

}  // namespace pf::app
