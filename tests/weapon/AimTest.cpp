// Touch aiming: the drag read by the touch area, its conversion to yaw and pitch, the smoothing,
// the limits, the second finger, and the night city's firing positions.
#include "WeaponFixture.h"
#include "core/PrefKeys.h"
#include "engine/InputState.h"

namespace pf::test {
namespace {

// Drives touch aiming from posted input events to the player's orientation. The fixture puts the
// touch controller and the view controller on one player; a drag moves the target angles
// rotationXtemp and rotationYtemp, and rotationX and rotationY ease towards them frame by frame.
// Events are posted first and take effect when a frame runs, so the tests alternate the two. Two
// further groups stand apart from the fixture: one computes touch areas directly from their
// anchors, the other loads a scene and checks where the player is put.
class AimTest : public WeaponTest {
 protected:
  void SetUp() override {
    WeaponTest::SetUp();
    // The drags below run up to x 1000 and y 800, the full extent of this screen.
    w->device().screenWidth = 1000;
    w->device().screenHeight = 800;
    player = w.Create("Player");
    player->AddComponent<CharacterMotor>();
    controls = player->AddComponent<FPSInputControllerMobile>();
    view = player->AddComponent<FPSController>();
    // Links the two components; the controller turns the view through this reference.
    controls->FPSmotor = RefTo(view);
    w.Frame();
  }
  void Touch(InputEvent::Type type, int finger, Vec2 at) {
    w->input().Post(InputEvent{type, finger, at, 0});
  }

  ObjectHandle player;
  FPSInputControllerMobile* controls = nullptr;
  FPSController* view = nullptr;
};

TEST_F(AimTest, TwentyPixelsRightTurnFifteenDegreesThenHalvesWhileTheFingerRests) {
  Touch(InputEvent::Type::kTouchDown, 0, {500, 400});
  w.Frame();
  EXPECT_FLOAT_EQ(view->rotationXtemp, 0);
  Touch(InputEvent::Type::kTouchMove, 0, {520, 400});
  w.Frame();
  EXPECT_FLOAT_EQ(view->mouseDirection.x, 1.0f);
  EXPECT_FLOAT_EQ(view->rotationXtemp, 15.0f);
  EXPECT_FLOAT_EQ(view->rotationX, 5.0f) << "a third of the way per frame";
  // With the finger at rest each frame adds half the previous step: 15 + 7.5 = 22.5, then + 3.75
  // and + 1.875. The view covers a third of the remaining gap, so it goes from 5 to 5 + 17.5 / 3 =
  // 10.83 in the first of these frames.
  const float expected[] = {22.5f, 26.25f, 28.125f};
  for (float target : expected) {
    const float before = view->rotationX;
    w.Frame();
    EXPECT_FLOAT_EQ(view->rotationXtemp, target);
    EXPECT_NEAR(view->rotationX, before + (target - before) / 3.0f, 1e-4f);
  }
  EXPECT_FLOAT_EQ(view->rotationYtemp, 0) << "a sideways drag does not pitch";
}

TEST_F(AimTest, YawStopsAtSixtyDegreesAndTheTargetDoesNotRunOn) {
  Touch(InputEvent::Type::kTouchDown, 0, {0, 400});
  w.Frame();
  for (int x = 100; x <= 1000; x += 100) {
    Touch(InputEvent::Type::kTouchMove, 0, {static_cast<float>(x), 400});
    w.Frame();
  }
  // Closing a third of the gap per frame leaves about 0.000005 of it after 30 frames, so the
  // easing has settled.
  w.Frames(30);
  EXPECT_FLOAT_EQ(view->rotationX, 60.0f);
  // The target is limited as well as the view; otherwise a drag back would first have to undo the
  // excess before anything moved.
  EXPECT_FLOAT_EQ(view->rotationXtemp, 60.0f);
  const Vec3 look = player->forward();
  EXPECT_NEAR(std::atan2(look.x, look.z) * kRad2Deg, 60.0f, 0.01f);
}

TEST_F(AimTest, PitchStopsAtSixtyDegreesUpAndDown) {
  Touch(InputEvent::Type::kTouchDown, 0, {500, 0});
  w.Frame();
  for (int y = 100; y <= 800; y += 100) {
    Touch(InputEvent::Type::kTouchMove, 0, {500, static_cast<float>(y)});
    w.Frame();
  }
  w.Frames(30);
  EXPECT_FLOAT_EQ(view->rotationY, 60.0f);
  EXPECT_FLOAT_EQ(view->rotationYtemp, 60.0f);
  EXPECT_GT(player->forward().y, 0.8f) << "a drag up looks up";
  // Written directly, past the limit and without a touch, to show that the frame update itself
  // pulls the target back to -60.
  view->rotationYtemp = -100;
  w.Frames(30);
  EXPECT_NEAR(view->rotationY, -60.0f, 0.01f);
  EXPECT_FLOAT_EQ(view->rotationYtemp, -60.0f);
}

// The first finger's 100 pixel move must not turn the view while two fingers are down, and panning
// returns once both are up.
TEST_F(AimTest, ASecondFingerStopsDragAimingUntilAllAreLifted) {
  Touch(InputEvent::Type::kTouchDown, 0, {500, 400});
  Touch(InputEvent::Type::kTouchDown, 1, {100, 100});
  w.Frame();
  EXPECT_FALSE(controls->panning);
  Touch(InputEvent::Type::kTouchMove, 0, {600, 400});
  w.Frames(3);
  EXPECT_FLOAT_EQ(view->rotationXtemp, 0);
  Touch(InputEvent::Type::kTouchUp, 0, {600, 400});
  Touch(InputEvent::Type::kTouchUp, 1, {100, 100});
  w.Frames(2);
  EXPECT_TRUE(controls->panning);
}

TEST_F(AimTest, SlowMotionSlowsTheAimToo) {
  view->rotationXtemp = 30;
  Time::SetTimeScale(0.1f);
  w.Frame();
  // The usual third of 30 is 10 degrees; a time scale of 0.1 cuts the step to 1.
  EXPECT_NEAR(view->rotationX, 30.0f / 3.0f * 0.1f, 1e-4f);
}

TEST(TouchAreaTest, AnchorsPlaceTheAreaOnTheScreen) {
  TestWorld w;
  // Odd sizes make the integer halves visible: a true half of 1001 would put the centred areas at
  // 460.5 instead of 500 - 50 + 10 = 460. The offset is added for right and bottom anchors too:
  // 1001 - 100 + 10 = 911 and 801 - 50 + 20 = 771.
  w->device().screenWidth = 1001;
  w->device().screenHeight = 801;
  struct Case {
    int position;
    float left, top;
  };
  // W/2 = 500, H/2 = 400 (integer halves); area 100 x 50 offset by (10, 20).
  const Case cases[] = {{Top, 460, 20},          {Middle, 460, 395},    {Bottom, 460, 771},
                        {TopLeft, 10, 20},       {TopRight, 911, 20},   {MiddleLeft, 10, 395},
                        {MiddleRight, 911, 395}, {BottomLeft, 10, 771}, {BottomRight, 911, 771}};
  for (const Case& c : cases) {
    TouchScreenVal area;
    area.Position = c.position;
    area.ButtonArea = {10, 20, 100, 50};
    area.Initial();
    EXPECT_FLOAT_EQ(area.AreaTouch.x, c.left) << "anchor " << c.position;
    EXPECT_FLOAT_EQ(area.AreaTouch.y, c.top) << "anchor " << c.position;
    EXPECT_FLOAT_EQ(area.buttonPositionInitial.x, c.left + 50) << "anchor " << c.position;
  }
  // A position that matches no anchor leaves AreaTouch as it was.
  TouchScreenVal unknown;
  unknown.Position = 9;
  unknown.AreaTouch = {1, 2, 3, 4};
  unknown.Initial();
  EXPECT_FLOAT_EQ(unknown.AreaTouch.x, 1);
}

struct PlacementCase {
  const char* name;
  int level;
  Vec3 position;
  float yaw;
};

class NightPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(NightPlacementTest, CityNightPutsThePlayerAtTheLevelsFiringPosition) {
  const PlacementCase& c = GetParam();
  TestWorld w;
  // Must be set before the scene is loaded, as the level decides where the player is placed.
  prefs::SetInt(prefs::kCurrentLevelCity, c.level);
  ObjectHandle player;
  // The builder lambda fills player by reference while LoadNow runs, so the handle is empty until
  // then.
  w->AddScene({5, "CityNight", [&] {
                 player = scene::CreateObject("Player");
                 player->AddComponent<FPSController>();
                 return true;
               }});
  ASSERT_TRUE(w->LoadNow(5));
  EXPECT_NEAR(Vec3::Distance(player->position(), c.position), 0.0f, 1e-2f);
  // Yaw is compared in the 0..360 form, which is why the table says 270 and not -90.
  EXPECT_NEAR(player->eulerAngles().y, c.yaw, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, NightPlacementTest,
    ::testing::Values(PlacementCase{"Level9", 9, {-1011, 4.1f, 388}, 0},
                      PlacementCase{"Level16", 16, {-1353.2f, 4.1f, 1655.8f}, 90},
                      PlacementCase{"Level25", 25, {-840, 89, 1263}, 270},
                      PlacementCase{"Level22", 22, {-1044, 10, 1824.58f}, 270}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace pf::test
