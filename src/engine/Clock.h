#pragma once
// The clock: turns real elapsed time into the frame's times. It owns the only physics-time
// accumulator. Pure: it reads no system clock; the desktop loop feeds it measured time and
// headless runs feed it a fixed step, so every run is repeatable.
#include <cstdint>

namespace pf {

class Clock {
 public:
  static constexpr int kMaxFixedStepsPerFrame = 8;
  // Frame times above this are clamped (a long stall must not become a giant step of game time).
  static constexpr double kMaxDeltaSeconds = 1.0 / 3.0;

  // Starts a frame of `realSeconds`; returns how many physics steps it runs.
  int BeginFrame(double realSeconds);

  float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : static_cast<float>(delta_); }
  float unscaledDeltaTime() const { return static_cast<float>(unscaledDelta_); }
  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  double realtimeSinceStartup() const { return realtime_; }
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  void SetFixedDeltaTime(float s) { fixedDeltaTime_ = s > 1e-5f ? s : 1e-5f; }
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : (s > 100 ? 100 : s); }
  uint64_t frameCount() const { return frameCount_; }

  // Where the frame times stand between frames: the frames after a restored phase step exactly
  // as they did after the moment it was taken (the same fixed steps, the same rounding).
  struct Phase {
    double time = 0, unscaledTime = 0, realtime = 0, accumulator = 0;
    bool operator==(const Phase&) const = default;
  };
  Phase phase() const { return {time_, unscaledTime_, realtime_, accumulator_}; }
  void SetPhase(const Phase& p) {
    time_ = p.time;
    unscaledTime_ = p.unscaledTime;
    realtime_ = p.realtime;
    accumulator_ = p.accumulator;
  }

  void SetInFixedStep(bool in) { inFixedStep_ = in; }
  // Takes one physics step from the accumulator; false when it holds less than one.
  bool TakeFixedStep();

 private:
  double delta_ = 0, unscaledDelta_ = 0;
  double time_ = 0, unscaledTime_ = 0, realtime_ = 0;
  double accumulator_ = 0;
  float fixedDeltaTime_ = 0.02f;
  float timeScale_ = 1.0f;
  uint64_t frameCount_ = 0;
  int stepsThisFrame_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace pf
