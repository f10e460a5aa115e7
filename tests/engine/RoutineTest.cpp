// Routine waits against the virtual clock.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "TestWorld.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

namespace pf {
namespace {

// Checks when routines resume, using a component whose routines each wait in one way and then add
// to marks. StartRoutine runs a routine at once up to its first wait; after that it moves on only
// as the test steps frames. Tests therefore compare the number and the values of marks after a
// known number of frames. Time comes from the world's clock, so no test sleeps.
class Waiter : public Component {
  PF_COMPONENT(Waiter)
 public:
  // Not every routine stores game time: RealWait stores real time, Frames and UntilFlag the frame
  // number, Parent the child's step count, and the others a plain 1 to be counted.
  std::vector<double> marks;  // game time at each resume
  bool flag = false;
  int childSteps = 0;

  Routine GameWait(double s) {
    co_await wait::Seconds(s);
    marks.push_back(Time::time());
  }
  Routine RealWait(double s) {
    co_await wait::RealSeconds(s);
    marks.push_back(Time::realtimeSinceStartup());
  }
  Routine Frames() {
    marks.push_back(static_cast<double>(Time::frameCount()));
    co_await wait::NextFrame();
    marks.push_back(static_cast<double>(Time::frameCount()));
    co_await wait::EndOfFrame();
    marks.push_back(static_cast<double>(Time::frameCount()));
  }
  Routine UntilFlag() {
    // The condition reads flag through this, so the routine must not outlive its component.
    co_await wait::Until([this] { return flag; });
    marks.push_back(static_cast<double>(Time::frameCount()));
  }
  // A condition that owns a shared handle, named before the wait as the wait's header asks.
  Routine UntilOwned(std::shared_ptr<bool> done) {
    // The parameter and the lambda's copy each hold a count on the handle for as long as the
    // routine is suspended here.
    const std::function<bool()> finished = [done] { return *done; };
    co_await wait::Until(finished);
    marks.push_back(1);
  }
  Routine Child() {
    ++childSteps;
    co_await wait::NextFrame();
    ++childSteps;
  }
  Routine Parent() {
    // The child starts inside this wait, and the parent goes on in the same frame in which the
    // child ends.
    co_await Child();
    marks.push_back(childSteps);
  }
  Routine Forever() {
    for (;;) {
      co_await wait::NextFrame();
      marks.push_back(1);
    }
  }
};

struct ScaleCase {
  const char* name;
  float timeScale;
  double waitSeconds;
  double realSecondsNeeded;  // frames of 1/60 s until the wait ends
};

class RoutineScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(RoutineScaleTest, GameTimeWaitFollowsTheTimeScale) {
  const ScaleCase& c = GetParam();
  test::TestWorld w;
  auto* waiter = w.Add<Waiter>(w.Create("w"));
  w->clock().SetTimeScale(c.timeScale);
  waiter->StartRoutine(waiter->GameWait(c.waitSeconds));
  // Brackets the expected end: nothing may have resumed two frames before it, and the wait must be
  // over two frames after it. For scale01 that is from about 1.967 to 2.033 real seconds.
  w.Seconds(c.realSecondsNeeded - 2 * test::TestWorld::kFrame);
  EXPECT_TRUE(waiter->marks.empty()) << "resumed too early";
  w.Seconds(4 * test::TestWorld::kFrame);
  ASSERT_EQ(waiter->marks.size(), 1u);
  // The tolerance is two frames of game time, so it shrinks with the scale: about 0.0033 at 0.1.
  EXPECT_NEAR(waiter->marks[0], c.waitSeconds, 2 * test::TestWorld::kFrame * c.timeScale + 1e-6);
}

// Real time needed is the wait divided by the scale, as in 0.2 / 0.1 = 2.0.
INSTANTIATE_TEST_SUITE_P(Scales, RoutineScaleTest,
                         ::testing::Values(ScaleCase{"scale1", 1.0f, 1.0, 1.0},
                                           ScaleCase{"scale01", 0.1f, 0.2, 2.0},
                                           ScaleCase{"scale05", 0.5f, 0.5, 1.0}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST(RoutineTest, TimeScaleZeroFreezesGameWaitsButNotRealWaits) {
  test::TestWorld w;
  auto* game = w.Add<Waiter>(w.Create("game"));
  auto* real = w.Add<Waiter>(w.Create("real"));
  w->clock().SetTimeScale(0.0f);
  game->StartRoutine(game->GameWait(0.5));
  real->StartRoutine(real->RealWait(0.5));
  w.Seconds(3.0);
  EXPECT_TRUE(game->marks.empty());
  ASSERT_EQ(real->marks.size(), 1u);
  EXPECT_NEAR(real->marks[0], 0.5, test::TestWorld::kFrame + 1e-9);
  w->clock().SetTimeScale(1.0f);
  // The frozen wait has used none of its 0.5 seconds, so it needs them in full now; 0.55 leaves
  // about three frames to spare.
  w.Seconds(0.55);
  EXPECT_EQ(game->marks.size(), 1u);
}

TEST(RoutineTest, NextFrameEndOfFrameAndUntil) {
  test::TestWorld w;
  auto* r = w.Add<Waiter>(w.Create("w"));
  w.Frame();  // frame 1
  r->StartRoutine(r->Frames());
  EXPECT_EQ(r->marks, (std::vector<double>{1})) << "runs at once up to its first wait";
  w.Frame();  // frame 2: next-frame wait ends in the routine pass, end-of-frame in the same frame
  EXPECT_EQ(r->marks, (std::vector<double>{1, 2, 2}));

  auto* u = w.Add<Waiter>(w.Create("u"));
  u->StartRoutine(u->UntilFlag());
  w.Frames(3);
  EXPECT_TRUE(u->marks.empty());
  u->flag = true;
  w.Frame();
  EXPECT_EQ(u->marks.size(), 1u);
}

TEST(RoutineTest, ANamedConditionOwningAHandleIsReleasedOnce) {
  test::TestWorld w;
  auto* u = w.Add<Waiter>(w.Create("u"));
  auto done = std::make_shared<bool>(false);
  u->StartRoutine(u->UntilOwned(done));
  w.Frame();
  EXPECT_GT(done.use_count(), 1);
  *done = true;
  w.Frame();
  EXPECT_EQ(u->marks.size(), 1u);
  // Only the test's own handle is left.
  EXPECT_EQ(done.use_count(), 1) << "the routine and its condition let go of the handle once";
}

TEST(RoutineTest, AwaitingARoutineRunsItToTheEnd) {
  test::TestWorld w;
  auto* r = w.Add<Waiter>(w.Create("w"));
  r->StartRoutine(r->Parent());
  // The child's first step already ran inside StartRoutine.
  EXPECT_EQ(r->childSteps, 1);
  EXPECT_TRUE(r->marks.empty());
  w.Frame();
  EXPECT_EQ(r->marks, (std::vector<double>{2}));
}

TEST(RoutineTest, RoutinesEndWithTheirComponentOrDeactivation) {
  test::TestWorld w;
  ObjectHandle a = w.Create("a");
  auto* r = w.Add<Waiter>(a);
  r->StartRoutine(r->Forever());
  w.Frames(2);
  // Forever marks only after a wait, so two frames give two marks and the start gives none.
  EXPECT_EQ(r->marks.size(), 2u);
  a->SetActive(false);
  w.Frames(2);
  EXPECT_EQ(r->marks.size(), 2u) << "deactivating the object stops its routines";
  a->SetActive(true);
  EXPECT_EQ(r->StartRoutine(r->Forever()) != 0, true);
  w.Frame();
  // One more mark, not two: the routine stopped by the deactivation did not come back with the
  // object.
  EXPECT_EQ(r->marks.size(), 3u);
  // Destroy only marks the object until the end of the frame, yet its routines must be gone before
  // that.
  scene::Destroy(a);
  EXPECT_EQ(w->routines().activeCount(), 0u) << "destroying stops them at once";
  w.Frames(2);  // the frame must not resume a routine of a freed component (ASan checks)
  EXPECT_FALSE(a.valid());
}

TEST(RoutineTest, StopOneAndStopAll) {
  test::TestWorld w;
  auto* r = w.Add<Waiter>(w.Create("w"));
  RoutineId one = r->StartRoutine(r->Forever());
  r->StartRoutine(r->Forever());
  w.Frame();
  EXPECT_EQ(r->marks.size(), 2u);
  r->StopRoutine(one);
  w.Frame();
  // Both routines share marks, so after one is stopped a frame adds one mark: 2 becomes 3.
  EXPECT_EQ(r->marks.size(), 3u);
  r->StopAllRoutines();
  w.Frame();
  EXPECT_EQ(r->marks.size(), 3u);
  EXPECT_EQ(w->routines().activeCount(), 0u);
}

}  // namespace
}  // namespace pf
