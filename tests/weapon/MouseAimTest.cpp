// Desktop mouse aiming: the angle a pointer movement covers at a field of view, frame-cut
// independence, the mouse's own touch left out of the touch area's drag, and the setting.
#include <cmath>

#include "WeaponFixture.h"
#include "core/AimSensitivity.h"
#include "core/PrefKeys.h"
#include "engine/InputState.h"
#include "weapon/MouseAim.h"

namespace pf::test {
using prefs::kMaxAimSensitivity;
using prefs::kMinAimSensitivity;
namespace {

// The expected angles come from the geometry of a perspective view, worked out here in doubles
// apart from the code under test. The first tests call the turn function directly with pointer
// positions, a screen size, a field of view and a sensitivity. The fixture's tests instead post
// input events to a player with a camera and read the view's rotation after whole frames. There a
// mouse posts a pointer event and a touch event for each action, both flagged as mouse, and just
// one of the pair may turn the view.
double ExpectedDegrees(double pixels, double fovDegrees, double screenHeight) {
  const double pi = std::acos(-1.0);
  // The distance in pixels from eye to screen plane: at 60 degrees and 720 pixels, 360 / tan(30)
  // is about 623.5, so 100 pixels from the middle cover about 9.11 degrees.
  const double focal = screenHeight / 2 / std::tan(fovDegrees / 2 * pi / 180);
  return std::atan(pixels / focal) * 180 / pi;
}

TEST(MouseAimTurnTest, MovementsFromTheMiddleTurnByTheirAngleAtEveryFieldOfView) {
  const Vec2 screen{1280, 720}, middle{640, 360};
  // Unzoomed, then the shipped scope's steps.
  for (float fov : {60.0f, 30.0f, 20.0f, 12.0f, 8.0f, 5.0f, 3.5f, 2.5f, 1.8f}) {
    for (float pixels : {1.0f, 10.0f, 100.0f}) {
      SCOPED_TRACE(testing::Message() << fov << " degrees, " << pixels << " px");
      const double expected = ExpectedDegrees(pixels, fov, 720);
      const AimTurn right = MouseAimTurn(middle, middle + Vec2{pixels, 0}, screen, fov, 1);
      // Moving right gives a negative yaw, and moving up a negative pitch. The tolerance has a
      // fixed and a relative part because the angles range widely: one pixel at 1.8 degrees is
      // just 0.0025 degrees.
      EXPECT_NEAR(right.yawDegrees, -expected, 1e-5 + 1e-5 * expected);
      EXPECT_FLOAT_EQ(right.pitchDegrees, 0);
      const AimTurn up = MouseAimTurn(middle, middle + Vec2{0, pixels}, screen, fov, 1);
      EXPECT_NEAR(up.pitchDegrees, -expected, 1e-5 + 1e-5 * expected);
      EXPECT_FLOAT_EQ(up.yawDegrees, 0);
    }
  }
}

TEST(MouseAimTurnTest, AMovementCutIntoFramesTurnsAsFarAsInOneAndKeepsFractions) {
  const Vec2 screen{1280, 720};
  const Vec2 from{900.25f, 100}, to{1003.5f, 180};
  const AimTurn whole = MouseAimTurn(from, to, screen, 12, 1);
  AimTurn sum;
  Vec2 at = from;
  for (int i = 1; i <= 37; ++i) {  // steps of 2.79 px: fractions only
    // Computed from the start each time rather than by adding steps, so rounding does not pile up
    // and the last position is the end point.
    const Vec2 next = from + (to - from) * (static_cast<float>(i) / 37.0f);
    const AimTurn step = MouseAimTurn(at, next, screen, 12, 1);
    sum.yawDegrees += step.yawDegrees;
    sum.pitchDegrees += step.pitchDegrees;
    at = next;
  }
  // Equal angles need more than equal pixel sums, since a pixel away from the middle covers a
  // smaller angle than one at it. The pieces add up when each turn is the difference between the
  // angles of its two end points.
  EXPECT_NEAR(sum.yawDegrees, whole.yawDegrees, 1e-4);
  EXPECT_NEAR(sum.pitchDegrees, whole.pitchDegrees, 1e-4);
  const AimTurn quarter = MouseAimTurn({640, 360}, {640.25f, 360}, screen, 60, 1);
  EXPECT_LT(quarter.yawDegrees, 0) << "a quarter pixel still turns";
}

TEST(MouseAimTurnTest, SensitivityScalesAndBadSettingsAreMadeSafe) {
  const Vec2 screen{1280, 720};
  const AimTurn one = MouseAimTurn({640, 360}, {650, 360}, screen, 60, 1);
  const AimTurn two = MouseAimTurn({640, 360}, {650, 360}, screen, 60, 2);
  // Sensitivity multiplies the angle, not the pixels: 10 pixels turn about 0.919 degrees and
  // double that at 2, slightly more than 20 pixels would.
  EXPECT_FLOAT_EQ(two.yawDegrees, 2 * one.yawDegrees);
  const AimTurn none = MouseAimTurn({640, 360}, {650, 360}, {1280, 0}, 60, 1);
  EXPECT_EQ(none.yawDegrees, 0) << "no screen, no turn";
  // A zero field of view has no finite focal length, so the result has to be no turn rather than a
  // NaN or infinity in the view.
  EXPECT_EQ(MouseAimTurn({640, 360}, {650, 360}, screen, 0, 1).yawDegrees, 0);
  // Finite values are clamped to the limits, but NaN and infinity both fall back to 1; infinity
  // does not become the maximum.
  const struct {
    float stored, sane;
  } cases[] = {{1, 1},
               {0, kMinAimSensitivity},
               {-3, kMinAimSensitivity},
               {9, kMaxAimSensitivity},
               {NAN, 1},
               {INFINITY, 1},
               {2.5f, 2.5f}};
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(prefs::SaneAimSensitivity(c.stored), c.sane) << c.stored;
}

class MouseAimTest : public WeaponTest {
 protected:
  void SetUp() override {
    WeaponTest::SetUp();
    w->device().screenWidth = 1280;
    w->device().screenHeight = 720;
    player = w.Create("Player");
    player->AddComponent<CharacterMotor>();
    controls = player->AddComponent<FPSInputControllerMobile>();
    view = player->AddComponent<FPSController>();
    ObjectHandle eye = w.Create("Eye", player);
    camera = eye->AddComponent<Camera>();
    camera->fieldOfView = 60;
    view->FPSCamera = RefTo(camera);
    controls->FPSmotor = RefTo(view);
    // Lets the components start before any input arrives; the controls take the stored sensitivity
    // at this point.
    w.Frame();
  }
  void Mouse(InputEvent::Type pointer, InputEvent::Type touch, Vec2 at) {
    InputEvent p{pointer, 0, at, 0};
    // The flag is what separates this pair from a real finger's events, which look the same
    // otherwise.
    p.mouse = true;
    InputEvent t{touch, 0, at, 0};
    t.mouse = true;
    w->input().Post(p);
    w->input().Post(t);
  }
  // Takes one frame for the press, `frames` for evenly spaced moves and one for the release. The
  // last move already lands on `to`, so the release adds no distance.
  void Drag(Vec2 from, Vec2 to, int frames) {
    Mouse(InputEvent::Type::kPointerDown, InputEvent::Type::kTouchDown, from);
    w.Frame();
    for (int i = 1; i <= frames; ++i) {
      Mouse(InputEvent::Type::kPointerMove, InputEvent::Type::kTouchMove,
            from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
      w.Frame();
    }
    Mouse(InputEvent::Type::kPointerUp, InputEvent::Type::kTouchUp, to);
    w.Frame();
  }

  ObjectHandle player;
  FPSInputControllerMobile* controls = nullptr;
  FPSController* view = nullptr;
  Camera* camera = nullptr;
};

TEST_F(MouseAimTest, TheSameDragTurnsTheSameWhateverTheFramesAndTheTouchPathAddsNothing) {
  const double expected = ExpectedDegrees(50, 60, 720);
  Drag({640, 360}, {690, 360}, 1);
  EXPECT_NEAR(view->rotationX, -expected, 1e-4);
  EXPECT_FLOAT_EQ(view->rotationXtemp, view->rotationX) << "no smoothing lag";
  EXPECT_FLOAT_EQ(view->mouseDirection.x, 0) << "the mouse's touch is not read as a drag";
  for (int i = 0; i < 30; ++i) w.Frame();
  EXPECT_NEAR(view->rotationX, -expected, 1e-4) << "nothing runs on after the drag";
  // Starts at 640 again though the pointer was last at 690. That jump happens with the button up
  // and must not turn the view back, so the total is twice one drag.
  Drag({640, 360}, {690, 360}, 13);
  EXPECT_NEAR(view->rotationX, -2 * expected, 1e-4);
  // Press, move and release within one frame still turn.
  Mouse(InputEvent::Type::kPointerDown, InputEvent::Type::kTouchDown, {690, 360});
  Mouse(InputEvent::Type::kPointerMove, InputEvent::Type::kTouchMove, {640, 360});
  // The way back from 690 to 640 undoes one of the two earlier drags, leaving a single -expected.
  Mouse(InputEvent::Type::kPointerUp, InputEvent::Type::kTouchUp, {640, 360});
  w.Frame();
  w.Frame();
  EXPECT_NEAR(view->rotationX, -expected, 1e-4);
}

TEST_F(MouseAimTest, TheScopesFieldOfViewAndTheSettingSetTheTurn) {
  camera->fieldOfView = 5;
  Drag({640, 360}, {740, 360}, 4);
  // At 5 degrees these 100 pixels turn about 0.69 degrees, against about 9.11 from the middle at
  // 60, so a zoomed view turns more slowly.
  EXPECT_NEAR(view->rotationX, -ExpectedDegrees(100, 5, 720), 1e-4);
  prefs::SetFloat(prefs::kAimSensitivity, 3);
  ObjectHandle other = w.Create("Other");
  other->AddComponent<CharacterMotor>();
  auto* controls2 = other->AddComponent<FPSInputControllerMobile>();
  // The first frame of the new controls reads the setting, while the older ones keep the 1 they
  // started with.
  w.Frame();
  EXPECT_FLOAT_EQ(controls2->aimSensitivity, 3);
  EXPECT_FLOAT_EQ(controls->aimSensitivity, 1) << "read when a level starts";
}

TEST_F(MouseAimTest, AHoveringPointerAndAFingerDoNotTurnTheViewTheMouseWay) {
  InputEvent hover{InputEvent::Type::kPointerMove, 0, {700, 300}, 0};
  hover.mouse = true;
  w->input().Post(hover);
  w.Frame();
  EXPECT_FLOAT_EQ(view->rotationX, 0) << "no button, no turn";
  // A phone's first finger also drives the pointer; it aims through the touch area only.
  w->input().Post(InputEvent{InputEvent::Type::kTouchDown, 0, {500, 400}, 0});
  w->input().Post(InputEvent{InputEvent::Type::kPointerDown, 0, {500, 400}, 0});
  w.Frame();
  w->input().Post(InputEvent{InputEvent::Type::kTouchMove, 0, {520, 400}, 0});
  w->input().Post(InputEvent{InputEvent::Type::kPointerMove, 0, {520, 400}, 0});
  w.Frame();
  // The 20 pixels become 15 on the touch path. Had the unflagged pointer events also been taken as
  // a mouse, the view would have turned by more than a degree the other way and the exact match
  // would fail.
  EXPECT_FLOAT_EQ(view->rotationXtemp, 15.0f) << "the touch path's 20 px, unchanged";
}

}  // namespace
}  // namespace pf::test
