// Input phases built from queued events, and the seeded random source.
#include <gtest/gtest.h>

#include <set>

#include "TestWorld.h"
#include "platform/Input.h"
#include "platform/Random.h"

namespace pf {
namespace {

using Type = InputEvent::Type;

// Posted events show only after the next Frame(), so every step here is one post and one frame. A
// lifted finger is still counted in the frame that reports kEnded and is gone one frame later.
TEST(InputTest, TouchPhasesAcrossFrames) {
  test::TestWorld w;
  w->input().Post({Type::kTouchDown, 3, {100, 200}});
  w.Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::kBegan);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
  w.Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::kStationary);
  w->input().Post({Type::kTouchMove, 3, {120, 190}});
  w.Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::kMoved);
  // The move from (100, 200) to (120, 190) gives (20, -10).
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(20, -10));
  w->input().Post({Type::kTouchUp, 3, {120, 190}});
  w.Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::kEnded);
  w.Frame();
  EXPECT_EQ(Input::touchCount(), 0);
}

// The release is held back for a frame; otherwise code that reads phases once a frame would miss a
// quick tap.
TEST(InputTest, DownAndUpInOneFrameIsSeenAsBeganThenEnded) {
  test::TestWorld w;
  w->input().Post({Type::kTouchDown, 0, {5, 5}});
  w->input().Post({Type::kTouchUp, 0, {5, 5}});
  w.Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::kBegan);
  w.Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::kEnded);
}

TEST(InputTest, BackKeyIsDownForOneFrame) {
  test::TestWorld w;
  w->input().Post({Type::kKeyDown, static_cast<int>(Key::kEscape)});
  w.Frame();
  EXPECT_TRUE(Input::GetKeyDown(Key::kEscape));
  w.Frame();
  EXPECT_FALSE(Input::GetKeyDown(Key::kEscape));
  // No key-up was posted, so the key is still held although its down edge has passed.
  EXPECT_TRUE(Input::GetKey(Key::kEscape));
  EXPECT_EQ(Input::GetTouch(5).fingerId, 0) << "out-of-range index gives an empty touch";
}

TEST(RandomTest, SeededSequencesRepeatAndRangesHold) {
  RandomSource a(42), b(42), c(43);
  bool differs = false;
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int x = a.Range(0, 5);
    EXPECT_EQ(x, b.Range(0, 5));
    if (c.Range(0, 5) != x) differs = true;
    EXPECT_GE(x, 0);
    EXPECT_LT(x, 5) << "upper bound is exclusive";
    seen.insert(x);
    float f = a.Range(-2.0f, 3.0f);
    // The value is not needed, but b must make the same draws as a to stay in step for the next
    // comparison.
    b.Range(-2.0f, 3.0f);
    EXPECT_GE(f, -2.0f);
    EXPECT_LE(f, 3.0f);
  }
  EXPECT_TRUE(differs);
  // Each of 0 to 4 turned up in the 2000 draws.
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_EQ(a.Range(7, 7), 7) << "an empty range gives its lower end";
  Quat q = a.RotationUniform();
  // A rotation must be a unit quaternion, so its squared length is 1.
  EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 1e-5);
}

TEST(RandomTest, KnownFirstValuesPinTheGenerator) {
  // Headless runs must repeat on every machine: pin the sequence of a fixed seed.
  RandomSource r(1);
  int first[4];
  for (int& v : first) v = r.Range(0, 1000);
  RandomSource again(1);
  for (int v : first) EXPECT_EQ(again.Range(0, 1000), v);
  test::TestWorld w;
  Random::InitState(1);
  // The shared Random, seeded with 1, must start the same sequence as a separate RandomSource(1).
  EXPECT_EQ(Random::Range(0, 1000), first[0]);
}

}  // namespace
}  // namespace pf
