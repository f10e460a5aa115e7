// The three loading indicators turn clockwise; only the per-frame one depends on the frame rate.
#include <gtest/gtest.h>

#include <cmath>

#include "TestWorld.h"
#include "menu/LoadingCircle.h"
#include "menu/LoadingRotate.h"
#include "platform/UiElements.h"

namespace pf {
namespace {

// Clockwise degrees turned, from the z Euler angle read back in [0, 360).
double ClockwiseTurn(const GameObject& o) {
  return 360.0 - o.localEulerAngles().z;
}

template <class T>
double TurnInHalfSecond(int fps) {
  test::TestWorld w;
  ObjectHandle o = w.Create("indicator");
  w.Add<RectTransform>(o);
  w.Add<T>(o);
  w.Frames(fps / 2, 1.0 / fps);
  return ClockwiseTurn(*o);
}

TEST(LoadingIndicatorTest, TurnsPerFrameRate) {
  constexpr double kTolerance = 0.05;
  for (int fps : {30, 60}) {
    EXPECT_NEAR(TurnInHalfSecond<LoadingCircle>(fps), 100.0, kTolerance) << fps << " fps";
    EXPECT_NEAR(TurnInHalfSecond<LoadingRotate>(fps), 90.0 + 180.0 / fps, kTolerance)
        << fps << " fps: the first frame turns twice";
  }
  EXPECT_NEAR(TurnInHalfSecond<loadingRotate>(60), 90.0, kTolerance);
  EXPECT_NEAR(TurnInHalfSecond<loadingRotate>(30), 45.0, kTolerance);
}

TEST(LoadingIndicatorTest, CircleTakesItsRectAndItsSpeedFromTheScene) {
  test::TestWorld w;
  ObjectHandle o = w.Create("indicator");
  RectTransform* rect = w.Add<RectTransform>(o);
  auto* circle = w.Add<LoadingCircle>(o);
  circle->rotateSpeed = 90.0f;
  w.Frames(30, 1.0 / 60);
  EXPECT_EQ(circle->rectComponent.get(), rect);
  EXPECT_NEAR(ClockwiseTurn(*o), 45.0, 0.05);
}

}  // namespace
}  // namespace pf
