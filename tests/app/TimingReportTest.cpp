// The timing report: it counts from the process's start (recorded before main), the marked steps
// run back to back up to the first frame, and marks after the first frame are ignored.
#include "app/TimingReport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <thread>

namespace pf::app {
namespace {

// Set while the test program's own static objects are made, after the process started.
const auto kStaticInit = std::chrono::steady_clock::now();

TEST(TimingReportTest, CountsFromTheProcessStartAndStepsRunUpToTheFirstFrame) {
  const auto made = std::chrono::steady_clock::now();
  TimingReport timing;
  timing.MarkLibraries("libraries");
  timing.StepStarted("engine");
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  timing.StepStarted("first frame");
  timing.FrameStarted();
  timing.FrameEnded();
  timing.StepStarted("late");  // after the first frame: ignored

  const std::vector<TimingReport::Step> steps = timing.steps();
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[0].name, "libraries");
  EXPECT_EQ(steps[1].name, "engine");
  EXPECT_EQ(steps[2].name, "first frame");
  EXPECT_GE(steps[1].ms, 2.0);
  double sum = 0;
  for (const auto& s : steps) sum += s.ms;
  EXPECT_NEAR(sum, timing.firstFrameMs(), 1e-6);
  // The first step began before this program's static objects were made, so the report counts
  // from before main.
  const double sinceStaticInit =
      std::chrono::duration<double, std::milli>(made - kStaticInit).count();
  EXPECT_GT(steps[0].ms, sinceStaticInit);

  std::ostringstream out;
  timing.Print(out);
  EXPECT_NE(out.str().find("pinecrest: start-up: libraries "), std::string::npos) << out.str();
  EXPECT_EQ(out.str().find("late"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace pf::app
