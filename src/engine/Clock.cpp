#include "engine/Clock.h"

#include <algorithm>
#include <cmath>

namespace pf {

int Clock::BeginFrame(double realSeconds) {
  realSeconds = std::max(0.0, realSeconds);
  ++frameCount_;
  realtime_ += realSeconds;
  unscaledDelta_ = std::min(realSeconds, kMaxDeltaSeconds);
  delta_ = unscaledDelta_ * timeScale_;
  time_ += delta_;
  unscaledTime_ += unscaledDelta_;
  accumulator_ += delta_;
  stepsThisFrame_ = 0;
  // Count without consuming: the frame loop takes them one by one, and the step length may change
  // between steps (bullet time scales it), so the count is only a forecast for callers.
  double fixed = fixedDeltaTime_;
  int steps = static_cast<int>(std::floor((accumulator_ + 1e-9) / fixed));
  return std::min(steps, kMaxFixedStepsPerFrame);
}

bool Clock::TakeFixedStep() {
  double fixed = fixedDeltaTime_;
  if (accumulator_ + 1e-9 < fixed) return false;
  if (stepsThisFrame_ >= kMaxFixedStepsPerFrame) {
    // Bounded: drop whole steps we cannot afford and keep only the fraction.
    accumulator_ = std::fmod(accumulator_, fixed);
    return false;
  }
  accumulator_ -= fixed;
  if (accumulator_ < 0) accumulator_ = 0;
  ++stepsThisFrame_;
  return true;
}

}  // namespace pf
