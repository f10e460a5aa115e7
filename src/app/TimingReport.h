#pragma once
// The run's timing report (--timing): how long the process took to its first frame, the frames'
// wall times (median, 95th percentile, slowest) and the peak memory, on one line of standard
// output:
//   pinecrest: timing: first frame 18.2 ms, 600 frames, median 0.031 ms, p95 0.052 ms,
//   slowest 0.41 ms, peak memory 25.1 MB
// and, when the runner marked the steps of its start, a second line with the time each step took
// up to the first frame (the last step ends with the first frame):
//   pinecrest: start-up: libraries 4.2 ms, engine 9.1 ms, scene 21.4 ms, window 38.0 ms,
//   first frame 92.3 ms
// Times count from the process's start: the program records it before any library's initialiser
// runs (its own pre-initialiser), so the libraries' start-up work is part of the figure.
#include <chrono>
#include <ostream>
#include <string>
#include <vector>

namespace pf::app {

class TimingReport {
 public:
  using Clock = std::chrono::steady_clock;

  // Counts from the process's start (recorded before the libraries' initialisers run) when the
  // program has it, else from now.
  TimingReport();
  // Marks step `name` from the process's start to now (nothing when the start was not recorded):
  // mapping the program's libraries and running their initialisers, before main.
  void MarkLibraries(std::string name);
  // Brackets one frame; the first frame's end is the start-up figure.
  void FrameStarted() { frameStart_ = Clock::now(); }
  void FrameEnded();
  // Marks the start of a start-up step; the step before it ends here. Ignored after the first
  // frame.
  void StepStarted(std::string name);

  size_t frames() const { return frameMs_.size(); }
  double firstFrameMs() const { return firstFrameMs_; }
  struct Step {
    std::string name;
    double ms;  // from its mark to the next one (the last: to the first frame's end)
  };
  // The marked steps with their times (complete once the first frame has ended).
  std::vector<Step> steps() const;
  // The q-quantile (0..1) of the frame times in milliseconds; 0 without frames.
  double FrameMsQuantile(double q) const;
  void Print(std::ostream& out) const;

 private:
  Clock::time_point start_, frameStart_;
  double firstFrameMs_ = 0;
  std::vector<std::pair<std::string, double>> marks_;  // name, ms from the start
  std::vector<double> frameMs_;
};

// The process's peak resident memory in megabytes (0 when the system does not say).
double PeakMemoryMb();

}  // namespace pf::app
