#pragma once
// The run's timing report (--timing): how long the process took to its first frame, the frames'
// wall times (median, 95th percentile, slowest) and the peak memory, on one line of standard
// output:
//   pinecrest: timing: first frame 18.2 ms, 600 frames, median 0.031 ms, p95 0.052 ms,
//   slowest 0.41 ms, peak memory 25.1 MB
#include <chrono>
#include <ostream>
#include <vector>

namespace pf::app {

class TimingReport {
 public:
  using Clock = std::chrono::steady_clock;

  // Counts from now (call as the program starts).
  TimingReport() : start_(Clock::now()) {}
  // Brackets one frame; the first frame's end is the start-up figure.
  void FrameStarted() { frameStart_ = Clock::now(); }
  void FrameEnded();

  size_t frames() const { return frameMs_.size(); }
  double firstFrameMs() const { return firstFrameMs_; }
  // The q-quantile (0..1) of the frame times in milliseconds; 0 without frames.
  double FrameMsQuantile(double q) const;
  void Print(std::ostream& out) const;

 private:
  Clock::time_point start_, frameStart_;
  double firstFrameMs_ = 0;
  std::vector<double> frameMs_;
};

// The process's peak resident memory in megabytes (0 when the system does not say).
double PeakMemoryMb();

}  // namespace pf::app
