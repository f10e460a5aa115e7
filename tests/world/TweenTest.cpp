// Tweens against the virtual clock: leg timing, ping-pong, pauses, chained callbacks, rotate-by
// amounts, shakes, and tweens ending with their objects.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TestWorld.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/Tween.h"

namespace pf {
namespace {

using tween::Ease;
using tween::Loop;
using tween::TweenArgs;

// Runs tweens frame by frame on the virtual clock and compares positions and angles with values
// worked out by hand. A test fills TweenArgs, starts a move, turn or shake, lets time pass, then
// reads the object and asks whether the tween still runs. Completion callbacks are found by
// operation name, which Glider registers both to chain its own legs and to count calls. The ease
// functions are also evaluated directly at the end.
constexpr double kExactFrame = 1.0 / 64.0;  // sums of it are exact, so leg ends land on frames

// Four stops on the local x axis, each leg started by the completion of the one before.
class Glider : public Component {
  PF_COMPONENT(Glider)
 public:
  // Tests read these to see how often the callback ran and with which argument.
  int calls = 0;
  int lastArg = -1;
  void Forward() { Leg(0, "middle1"); }
  void middle1() { Leg(5, "Reverse"); }
  void Reverse() { Leg(10, "middle2"); }
  void middle2() { Leg(5, "Forward"); }
  void Count(int arg) {
    ++calls;
    lastArg = arg;
  }
  // Tweens call back by name, so an operation must be registered here before a leg can name it in
  // onComplete.
  static void Describe(TypeBuilder<Glider>& t) {
    t.Op("Forward", &Glider::Forward)
        .Op("middle1", &Glider::middle1)
        .Op("Reverse", &Glider::Reverse)
        .Op("middle2", &Glider::middle2)
        .Op("Count", &Glider::Count);
  }

 private:
  // Starts one 2 s local move and names the operation that follows it. No callback target is set,
  // so the operation is looked up on the moved object itself.
  void Leg(int stop, const char* next) {
    TweenArgs a;
    a.x = static_cast<float>(stop);
    a.time = 2.0f;
    a.isLocal = true;
    a.onComplete = next;
    tween::MoveTo(gameObject(), a);
  }
};

// Arguments for a local move along x. No ease is chosen, and the tests count on the default being
// linear.
TweenArgs MoveX(float x, float seconds, Loop loop = Loop::kNone) {
  TweenArgs a;
  a.x = x;
  a.time = seconds;
  a.isLocal = true;
  a.loopType = loop;
  return a;
}

// The way out takes 2 s and the way back another 2 s: x is 5 at 1 s, 10 at 2 s, 7.5 at 2.5 s, 0 at
// 4 s and 10 again at 6 s. The five paused seconds do not count, which the check of 4.0 on the
// game clock confirms. A looping tween never completes, so the count stays 1.
TEST(Tween, PingPongVisitsItsEndsOnTimeAndFreezesAtTimeScaleZero) {
  test::TestWorld w;
  ObjectHandle o = w.Create("board");
  double start = Time::time();
  tween::MoveTo(o, MoveX(10, 2, Loop::kPingPong));

  w.Seconds(1.0, kExactFrame);
  EXPECT_NEAR(o->localPosition().x, 5.0f, 1e-4);
  w.Seconds(1.0, kExactFrame);
  EXPECT_DOUBLE_EQ(Time::time() - start, 2.0);
  EXPECT_NEAR(o->localPosition().x, 10.0f, 1e-4);

  Time::SetTimeScale(0);
  w.Seconds(5.0, kExactFrame);
  EXPECT_NEAR(o->localPosition().x, 10.0f, 1e-4) << "a paused level must not move its targets";
  Time::SetTimeScale(1);

  w.Seconds(0.5, kExactFrame);
  EXPECT_NEAR(o->localPosition().x, 7.5f, 1e-4) << "the way back mirrors the way out";
  w.Seconds(1.5, kExactFrame);
  EXPECT_DOUBLE_EQ(Time::time() - start, 4.0);
  EXPECT_NEAR(o->localPosition().x, 0.0f, 1e-4);
  w.Seconds(2.0, kExactFrame);
  EXPECT_NEAR(o->localPosition().x, 10.0f, 1e-4);
  EXPECT_EQ(tween::Count(o), 1);
}

// Frame 67 ends at 2.01 s, 0.01 s past the first leg. The second leg must already have used that
// 0.01 s and stand at 5 x 0.01 / 2 = 0.025; starting it from zero would make the object fall
// further behind at every stop.
TEST(Tween, ChainedLegsKeepGameTimeBoundariesWhateverTheFrameLength) {
  // Legs end part-way through frames of 0.03 s; the time left over starts the next leg, so the
  // object is where a continuous clock would put it.
  test::TestWorld w;
  ObjectHandle o = w.Create("board");
  auto* g = w.Add<Glider>(o);
  double start = Time::time();
  g->Forward();  // first leg to 0 from 0: stands still for 2 s
  // Where a continuous clock would put the object: the leg index picks two neighbouring stops and
  // f is the share of the leg done. At 5 s that is leg 2, half done, so 5 + 5 x 0.5 = 7.5.
  auto expected = [](double t) {
    const double stops[] = {0, 0, 5, 10, 5, 0};
    int leg = static_cast<int>(t / 2.0);
    double f = (t - leg * 2.0) / 2.0;
    return stops[leg] + (stops[leg + 1] - stops[leg]) * f;
  };
  // 300 frames of 0.03 s come to 9 s, so the leg index is at most 4 and stops[leg + 1] stays
  // within the six entries.
  for (int i = 0; i < 300; ++i) {
    w.Frame(0.03);
    double t = Time::time() - start;
    if (t >= 9.9) break;
    ASSERT_NEAR(o->localPosition().x, expected(t), 1e-3) << "at game time " << t;
  }
}

TEST(Tween, CompletionCallbackRunsOnceWithItsArgument) {
  test::TestWorld w;
  ObjectHandle o = w.Create("board");
  ObjectHandle other = w.Create("listener");
  auto* g = w.Add<Glider>(other);
  TweenArgs a = MoveX(3, 0.5f);
  a.onComplete = "Count";
  // The callback goes to another object than the one that moves.
  a.onCompleteTarget = other;
  a.onCompleteParams = 7;
  tween::TweenId id = tween::MoveTo(o, a);
  EXPECT_TRUE(tween::IsRunning(id));
  // Far longer than the 0.5 s move, so a callback repeated after the end would show in the count.
  w.Seconds(3.0);
  EXPECT_EQ(g->calls, 1);
  EXPECT_EQ(g->lastArg, 7);
  EXPECT_FALSE(tween::IsRunning(id));
  EXPECT_FLOAT_EQ(o->localPosition().x, 3.0f);
}

TEST(Tween, MissingCompletionOperationIsLoggedOnceAndTheTweenStillEnds) {
  test::TestWorld w;
  ObjectHandle o = w.Create("board");
  // With a looping leg of 0.25 s its end comes round about eight times in the 2 s, yet the log may
  // hold only one line.
  TweenArgs a = MoveX(1, 0.25f, Loop::kLoop);
  a.onComplete = "NoSuchOp";
  tween::MoveTo(o, a);
  w.Seconds(2.0);
  int lines = 0;
  for (const LogLine& l : log::Captured())
    if (l.text == "Tween: no operation 'NoSuchOp' to call on board") ++lines;
  EXPECT_EQ(lines, 1);
}

// One turn from a start of 10 degrees about z; expectEuler includes that start.
struct RotateByCase {
  const char* name;
  Vec3 amount;
  float speed;       // 0: by time
  double seconds;    // when to look
  Vec3 expectEuler;  // local Euler angles then
  bool running;
};

class TweenRotateBy : public ::testing::TestWithParam<RotateByCase> {};

TEST_P(TweenRotateBy, TurnsByDegrees) {
  const RotateByCase& c = GetParam();
  test::TestWorld w;
  ObjectHandle o = w.Create("spinner");
  o->SetLocalEulerAngles({0, 0, 10});
  TweenArgs a;
  a.x = c.amount.x;
  a.y = c.amount.y;
  a.z = c.amount.z;
  a.time = 1.0f;
  // The time is 1 s in every row, but a speed above zero takes its place: 360 degrees at 90 per
  // second last 4 s, so that turn is still running after one.
  a.speed = c.speed;
  a.isLocal = true;
  tween::TweenId id = tween::RotateBy(o, a);
  w.Seconds(c.seconds, kExactFrame);
  Vec3 e = o->localEulerAngles();
  // DeltaAngle compares around the circle, so -35 and 325 count as the same angle.
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(mathf::DeltaAngle(e[i], c.expectEuler[i]), 0.0f, 0.05f) << "axis " << i;
  EXPECT_EQ(tween::IsRunning(id), c.running);
}

// From 10 degrees, a quarter turn ends at 100 and is at 55 halfway. The full turn passes 100 after
// 1 s and is back at 10 after 4 s; -45 gives -35, which reads as 325.
INSTANTIATE_TEST_SUITE_P(
    Amounts, TweenRotateBy,
    ::testing::Values(
        RotateByCase{"QuarterTurnByTime", {0, 0, 90}, 0, 1.0, {0, 0, 100}, false},
        RotateByCase{"HalfwayThroughAQuarter", {0, 0, 90}, 0, 0.5, {0, 0, 55}, true},
        RotateByCase{"FullTurnAtNinetyPerSecond", {0, 0, 360}, 90, 1.0, {0, 0, 100}, true},
        RotateByCase{"FullTurnEndsWhereItBegan", {0, 0, 360}, 90, 4.0, {0, 0, 10}, false},
        RotateByCase{"NegativeAmount", {0, 0, -45}, 0, 1.0, {0, 0, 325}, false}),
    [](const auto& row) { return std::string(row.param.name); });

// Each loop adds to where the last one ended: two and a half turns of 90 make 225. Starting over
// from zero every time would give 45.
TEST(Tween, LoopedRotateByKeepsTurning) {
  test::TestWorld w;
  ObjectHandle o = w.Create("spinner");
  TweenArgs a;
  a.z = 90;
  a.time = 1.0f;
  a.isLocal = true;
  a.loopType = Loop::kLoop;
  tween::RotateBy(o, a);
  w.Seconds(2.5, kExactFrame);
  EXPECT_NEAR(o->localEulerAngles().z, 225.0f, 0.05f);
}

TEST(Tween, RotateToFollowsTheGivenAnglesLiterally) {
  test::TestWorld w;
  ObjectHandle o = w.Create("rotate");
  TweenArgs a;
  a.z = 360;
  a.time = 1.0f;
  a.isLocal = true;
  a.loopType = Loop::kPingPong;
  tween::RotateTo(o, a);
  w.Seconds(0.5, kExactFrame);
  EXPECT_NEAR(o->localEulerAngles().z, 180.0f, 0.05f) << "0 to 360 is a full turn, not none";
  // At 1.25 s the turn is a quarter of the way back, 360 - 90 = 270.
  w.Seconds(0.75, kExactFrame);
  EXPECT_NEAR(o->localEulerAngles().z, 270.0f, 0.05f);
}

TEST(Tween, SpeedSetsTheLegLengthAndDelayWaitsInGameTime) {
  test::TestWorld w;
  ObjectHandle o = w.Create("board");
  // The 99 s are not used, because the speed set below decides the length of the leg.
  TweenArgs a = MoveX(10, 99);
  a.speed = 5;  // 10 units at 5 per second: 2 s
  a.delay = 1;
  tween::MoveTo(o, a);
  w.Seconds(1.0, kExactFrame);
  EXPECT_FLOAT_EQ(o->localPosition().x, 0.0f);
  w.Seconds(1.0, kExactFrame);
  EXPECT_NEAR(o->localPosition().x, 5.0f, 1e-4);
  w.Seconds(1.0, kExactFrame);
  EXPECT_NEAR(o->localPosition().x, 10.0f, 1e-4);
  EXPECT_EQ(tween::Count(o), 0);
}

// isLocal is left unset, so the target is a world position. Under a parent at x = 100 the board
// needs a local x of -100 to reach world x = 0.
TEST(Tween, WorldSpaceMoveUnderAMovedParent) {
  test::TestWorld w;
  ObjectHandle parent = w.Create("group");
  parent->SetPosition({100, 0, 0});
  ObjectHandle o = w.Create("board", parent);
  TweenArgs a;
  a.Vector({0, 2, 0});
  a.time = 1;
  tween::MoveTo(o, a);
  w.Seconds(1.0, kExactFrame);
  EXPECT_NEAR(Vec3::Distance(o->position(), {0, 2, 0}), 0.0f, 1e-4);
  EXPECT_NEAR(o->localPosition().x, -100.0f, 1e-3);
}

TEST(Tween, ANewMoveReplacesTheRunningMoveButNotARotation) {
  test::TestWorld w;
  ObjectHandle o = w.Create("board");
  tween::MoveTo(o, MoveX(10, 1));
  TweenArgs r;
  r.z = 90;
  tween::RotateBy(o, r);
  tween::MoveTo(o, MoveX(-10, 1));
  // The second move took the place of the first, leaving one move and one rotation.
  EXPECT_EQ(tween::Count(o), 2);
  w.Seconds(1.0, kExactFrame);
  EXPECT_NEAR(o->localPosition().x, -10.0f, 1e-4);
}

// Three equal moves are stopped halfway in different ways. The destroyed object and the stopped
// one must not call the listener, so the single call counted can only come from the one left
// alone.
TEST(Tween, DestroyAndStopEndTweensWithoutCallbacks) {
  test::TestWorld w;
  ObjectHandle listener = w.Create("listener");
  auto* g = w.Add<Glider>(listener);
  ObjectHandle doomed = w.Create("doomed");
  ObjectHandle stopped = w.Create("stopped");
  ObjectHandle kept = w.Create("kept");
  for (ObjectHandle o : {doomed, stopped, kept}) {
    TweenArgs a = MoveX(4, 1);
    a.onComplete = "Count";
    a.onCompleteTarget = listener;
    tween::MoveTo(o, a);
  }
  w.Seconds(0.5, kExactFrame);
  scene::Destroy(doomed);
  tween::Stop(stopped);
  // Stop takes effect at once, without waiting for the next frame.
  EXPECT_EQ(tween::Count(stopped), 0);
  w.Seconds(1.0, kExactFrame);
  EXPECT_FALSE(doomed.valid());
  EXPECT_NEAR(stopped->localPosition().x, 2.0f, 1e-4) << "a stopped tween leaves it where it was";
  EXPECT_FLOAT_EQ(kept->localPosition().x, 4.0f);
  EXPECT_EQ(g->calls, 1) << "only the surviving tween completes";
  EXPECT_EQ(tween::Count(doomed), 0);
}

TEST(Tween, InactiveObjectsTweensWaitForIt) {
  test::TestWorld w;
  ObjectHandle o = w.Create("board");
  tween::MoveTo(o, MoveX(4, 1));
  w.Seconds(0.5, kExactFrame);
  // The move is half done here. The two inactive seconds must not use up its time, so after
  // reactivation it still needs its remaining 0.5 s to go from 2 to 4.
  o->SetActive(false);
  w.Seconds(2.0, kExactFrame);
  EXPECT_NEAR(o->localPosition().x, 2.0f, 1e-4);
  o->SetActive(true);
  w.Seconds(0.5, kExactFrame);
  EXPECT_NEAR(o->localPosition().x, 4.0f, 1e-4);
}

TEST(Tween, ShakeStaysWithinItsAmountsAndSettlesOnItsBase) {
  test::TestWorld w;
  ObjectHandle cam = w.Create("effect camera");
  cam->SetPosition({1, 2, 3});
  TweenArgs a;
  a.x = 1.5f;
  a.y = 2.0f;
  a.time = 1.0f;
  tween::ShakePosition(cam, a);
  bool moved = false;
  // 60 frames of 1/64 s are about 0.94 s, so every sample falls inside the 1 s shake.
  for (int i = 0; i < 60; ++i) {
    w.Frame(kExactFrame);
    Vec3 d = cam->position() - Vec3{1, 2, 3};
    ASSERT_LE(std::fabs(d.x), 1.5f + 1e-4);
    ASSERT_LE(std::fabs(d.y), 2.0f + 1e-4);
    ASSERT_FLOAT_EQ(d.z, 0.0f);
    // Without this flag a shake that never moved the camera would pass all the limits above.
    moved = moved || d.Magnitude() > 0.1f;
  }
  EXPECT_TRUE(moved);
  w.Seconds(0.5, kExactFrame);
  // Exact equality, not a tolerance: the base position is put back when the shake ends, so
  // repeated shakes cannot make the camera drift.
  EXPECT_EQ(cam->position(), (Vec3{1, 2, 3}));
}

TEST(Tween, BadArgumentsMakeNoTween) {
  test::TestWorld w;
  ObjectHandle o = w.Create("board");
  // An id of 0 means no tween was made; here the target is not a number, and below the object
  // handle is empty.
  EXPECT_EQ(tween::MoveTo(o, MoveX(std::nanf(""), 1)), 0u);
  EXPECT_EQ(tween::MoveTo(ObjectHandle{}, MoveX(1, 1)), 0u);
  EXPECT_TRUE(log::Contains("Tween: the object to tween no longer exists"));
  EXPECT_EQ(tween::Count(o), 0);
}

struct EaseCase {
  const char* name;
  Ease ease;
};

class TweenEase : public ::testing::TestWithParam<EaseCase> {};

// Whatever its path, an ease must map 0 to 0 and 1 to 1, or a tween would jump at its start or
// miss its target at the end.
TEST_P(TweenEase, StartsAtZeroAndEndsAtOne) {
  EXPECT_NEAR(tween::Evaluate(GetParam().ease, 0.0f), 0.0f, 1e-6);
  EXPECT_NEAR(tween::Evaluate(GetParam().ease, 1.0f), 1.0f, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(All, TweenEase,
                         ::testing::Values(EaseCase{"Linear", Ease::kLinear},
                                           EaseCase{"Spring", Ease::kSpring},
                                           EaseCase{"InQuad", Ease::kEaseInQuad},
                                           EaseCase{"OutQuad", Ease::kEaseOutQuad},
                                           EaseCase{"InOutQuad", Ease::kEaseInOutQuad},
                                           EaseCase{"InSine", Ease::kEaseInSine},
                                           EaseCase{"OutSine", Ease::kEaseOutSine},
                                           EaseCase{"InOutSine", Ease::kEaseInOutSine},
                                           EaseCase{"OutExpo", Ease::kEaseOutExpo}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(Tween, SpringOvershootsThenSettles) {
  float peak = 0;
  // The overshoot lies somewhere inside the curve, so 101 evenly spaced samples look for the peak,
  // which must be more than 10 % past the target.
  for (int i = 0; i <= 100; ++i) peak = std::max(peak, tween::Evaluate(Ease::kSpring, i / 100.0f));
  EXPECT_GT(peak, 1.1f);
  EXPECT_NEAR(tween::Evaluate(Ease::kEaseInOutSine, 0.5f), 0.5f, 1e-6);
  // In the first half the curve is 2t², so 0.25 gives 0.125.
  EXPECT_NEAR(tween::Evaluate(Ease::kEaseInOutQuad, 0.25f), 0.125f, 1e-6);
}

}  // namespace
}  // namespace pf
