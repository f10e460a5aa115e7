// Physics steps per frame and the clock's times.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/Clock.h"
#include "engine/backends/null/NullPhysics.h"

namespace pf {
namespace {

struct StepCase {
  const char* name;
  double frame;  // real seconds per frame
  float fixed;   // physics step length
  float timeScale;
  int frames;
  int expectedSteps;  // over all frames
};

class PhysicsStepsTest : public ::testing::TestWithParam<StepCase> {};

class CountingPhysics : public NullPhysics {
 public:
  int steps = 0;
  float lastSeconds = 0;
  void Step(float seconds) override {
    ++steps;
    lastSeconds = seconds;
  }
};

TEST_P(PhysicsStepsTest, StepsPerFrame) {
  const StepCase& c = GetParam();
  test::TestWorld w;
  CountingPhysics physics;
  w->SetPhysics(&physics);
  w->clock().SetFixedDeltaTime(c.fixed);
  w->clock().SetTimeScale(c.timeScale);
  w.Frames(c.frames, c.frame);
  EXPECT_EQ(physics.steps, c.expectedSteps);
  if (physics.steps > 0) {
    EXPECT_FLOAT_EQ(physics.lastSeconds, c.fixed);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, PhysicsStepsTest,
    ::testing::Values(
        // 60 fps with 50 Hz physics: 5 steps every 6 frames.
        StepCase{"fps60_fixed50", 1.0 / 60, 0.02f, 1.0f, 60, 50},
        StepCase{"fps30_fixed50", 1.0 / 30, 0.02f, 1.0f, 30, 50},
        StepCase{"scale0_none", 1.0 / 60, 0.02f, 0.0f, 120, 0},
        // Bullet time: scale 0.1 with the step length scaled too keeps 50 steps per real second.
        StepCase{"scale01_scaledStep", 1.0 / 60, 0.002f, 0.1f, 60, 50},
        StepCase{"scale01_fixedStep", 1.0 / 60, 0.02f, 0.1f, 60, 5},
        // A stall is clamped to a third of a second of game time and to 8 steps.
        StepCase{"stall_bounded", 2.0, 0.02f, 1.0f, 1, Clock::kMaxFixedStepsPerFrame},
        StepCase{"fast_step", 1.0 / 60, 0.001f, 1.0f, 1, Clock::kMaxFixedStepsPerFrame}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST(ClockTest, TimesAndScale) {
  Clock c;
  c.SetTimeScale(0.5f);
  c.BeginFrame(0.1);
  EXPECT_NEAR(c.deltaTime(), 0.05f, 1e-6);
  EXPECT_NEAR(c.unscaledDeltaTime(), 0.1f, 1e-6);
  c.BeginFrame(1.0);  // clamped for game time, not for real time
  EXPECT_NEAR(c.unscaledDeltaTime(), Clock::kMaxDeltaSeconds, 1e-6);
  EXPECT_NEAR(c.realtimeSinceStartup(), 1.1, 1e-9);
  EXPECT_NEAR(c.time(), 0.05 + Clock::kMaxDeltaSeconds * 0.5, 1e-6);
  c.SetTimeScale(-3.0f);
  EXPECT_EQ(c.timeScale(), 0.0f);
  EXPECT_EQ(c.frameCount(), 2u);
  c.SetInFixedStep(true);
  EXPECT_FLOAT_EQ(c.deltaTime(), c.fixedDeltaTime());
}

}  // namespace
}  // namespace pf
