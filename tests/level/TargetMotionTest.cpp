// Target motion: the glides, the paths, the pendulum, the spring move, the dimmer and the drone.
#include <cmath>

#include "SpawnerFixture.h"
#include "level/ChangingColor.h"
#include "level/DroneChecker.h"
#include "level/GameUI.h"
#include "level/GlideStops.h"
#include "level/HealthBar.h"
#include "level/PathMotions.h"
#include "level/TargetMarkers.h"
#include "level/TweenMotions.h"
#include "menu/CityLevelManager.h"
#include "platform/Animation.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Render.h"
#include "platform/Time.h"
#include "platform/UiControls.h"

namespace pf::test {
namespace {

using MotionTest = SpawnerTest;

// Six legs of two seconds run in the order start, middle1, end, middle2, and then start again. The
// object sits at x 3, so the first leg brings it to startposition 0 before the cycle proper
// begins. Only x may move, which is why y and z are compared exactly. A leg of 5 units averages
// 2.5 units a second, so the tolerance of 0.2 forgives about 0.08 s of drift.
TEST_F(MotionTest, GlideThroughFourStopsTwoSecondsALeg) {
  ObjectHandle o = w.Create("Board");
  o->SetLocalPosition(Vec3{3, 1, 100});
  auto* g = w.Add<glidemovment>(o);
  g->startposition = 0;
  g->middleposition1 = 5;
  g->endposition = 10;
  g->middleposition2 = 5;
  g->timevalue = 2;
  const float stops[] = {0, 5, 10, 5, 0, 5};
  w.Frame();  // the first frame starts the first leg
  for (float stop : stops) {
    w.Seconds(1);
    w.Seconds(1);
    EXPECT_NEAR(o->localPosition().x, stop, 0.2f);
    EXPECT_FLOAT_EQ(o->localPosition().y, 1);
    EXPECT_FLOAT_EQ(o->localPosition().z, 100);
  }
  // Half-way through the leg from 5 towards 10.
  w.Seconds(1);
  EXPECT_NEAR(o->localPosition().x, 7.5f, 0.2f);

  ObjectHandle up = w.Create("Riser");
  auto* v = w.Add<glideupanddown>(up);
  v->endposition = 4;
  v->middleposition1 = 2;
  v->timevalue = 1;
  w.Frame();
  w.Seconds(2);  // start 0, then 2
  EXPECT_NEAR(up->localPosition().y, 2, 0.1f);
  EXPECT_FLOAT_EQ(up->localPosition().x, 0);
}

// The points lie 10 units apart and the speed is 5, so out and back is about 40 units or 8 s. The
// 20 s of frames in the loop is only a limit that keeps a stuck walker from hanging the test.
TEST_F(MotionTest, PathThereAndBackWithItsTurn) {
  std::vector<ObjectHandle> path;
  for (float z : {0.0f, 10.0f, 20.0f}) {
    ObjectHandle p = w.Create("P");
    p->SetPosition(Vec3{0, 0, z});
    path.push_back(p);
  }
  ObjectHandle o = w.Create("Walker");
  auto* m = w.Add<pathmove>(o);
  m->path = path;
  m->speed = 5;
  // Out: lands on B and C exactly (each point counts once it starts a frame on it).
  float farthest = 0;
  bool turnedNearB = false;
  for (int frame = 0; frame < 60 * 20; ++frame) {
    // Index and direction are read before the frame, so that the frame in which the index drops
    // from 1 to 0 on the way back can be recognised afterwards.
    const int before = m->currentpoint;
    const bool back = m->reverse;
    w.Frame();
    farthest = std::max(farthest, o->position().z);
    if (back && before == 1 && m->currentpoint == 0) {
      // Turned towards A within 1 unit of B, without reaching it.
      EXPECT_NEAR(o->position().z, 10 + 1, 0.1f);
      turnedNearB = true;
    }
    if (turnedNearB && m->forward) break;
  }
  EXPECT_FLOAT_EQ(farthest, 20);
  // The distance check inside the loop runs only if the turn is seen, so this flag keeps the test
  // from passing when the turn never happens.
  EXPECT_TRUE(turnedNearB);
  EXPECT_TRUE(m->forward);
  EXPECT_FALSE(m->reverse);
  // The turn at A follows the same rule as the one at B: within 1 unit counts as reached on the
  // way back. The remaining distance of at most 1 unit takes 0.2 s at speed 5, which leaves about
  // 0.8 s of the next second for heading to B.
  EXPECT_LE(o->position().z, 1.0f);
  // Forward again: on to A exactly, then B.
  w.Seconds(1);
  EXPECT_GT(o->position().z, 0.0f);
  EXPECT_EQ(m->currentpoint, 1);
}

TEST_F(MotionTest, LoopingPathStandsStillWhileAShotFlies) {
  std::vector<ObjectHandle> path;
  for (float x : {0.0f, 30.0f}) {
    ObjectHandle p = w.Create("P");
    p->SetPosition(Vec3{x, 0, 100});
    path.push_back(p);
  }
  ObjectHandle o = w.Create("Drone");
  o->SetPosition(Vec3{0, 0, 100});
  auto* m = w.Add<pathmoveloop>(o);
  m->path = path;
  w.Seconds(1);  // at the first point, then on towards the second at 10 units a second
  const Vec3 before = o->position();
  EXPECT_GT(before.x, 5.0f);
  // The flag comes from the fixture's preset and holds the drone for as long as it is set. The
  // position is compared exactly, so even one frame of movement during the two seconds would fail.
  preset->fired = true;
  w.Seconds(2);
  EXPECT_EQ(o->position(), before);
  preset->fired = false;
  // The drone stands near x 10 after its first second, so the 20 units left take about 2 s. The
  // extra half second lets the index wrap to 0 and the way back begin.
  w.Seconds(2.5);  // reaches the second point and wraps back to the first
  EXPECT_EQ(m->pathposiion, 0);
  w.Seconds(1);
  EXPECT_LT(o->position().x, 29.0f);
}

TEST_F(MotionTest, PendulumStartsAtMinusAngleWithPeriodTwoPiOverSpeed) {
  ObjectHandle o = w.Create("Swing");
  o->SetLocalEulerAngles(Vec3{0, 30, 0});
  auto* p = w.Add<MovePendulum>(o);
  p->speed = 2;
  p->angle = 25;
  // DeltaAngle gives the signed difference from 0, so an angle read back as 335 compares as -25.
  auto zAngle = [&] { return mathf::DeltaAngle(0, o->localEulerAngles().z); };
  w.Frame();
  EXPECT_NEAR(zAngle(), -25, 0.5f);
  EXPECT_NEAR(o->localEulerAngles().y, 30, 0.01f);
  const double period = 2 * kPi / 2.0;  // about 3.14 s
  // One frame has already run, so it is taken off the half period. The samples fall on the turning
  // points, where the swing is slowest: being a frame late shifts the phase by 2/60 rad and the
  // angle by only about 0.014 degrees.
  w.Seconds(period / 2 - 1.0 / 60.0);
  EXPECT_NEAR(zAngle(), 25, 0.5f);
  w.Seconds(period / 2);
  EXPECT_NEAR(zAngle(), -25, 0.5f);
  // Despite its name, startTime holds the time swung so far: one full period after all the steps
  // above.
  EXPECT_NEAR(p->startTime, period, 2.0 / 60.0);
}

TEST_F(MotionTest, SpringMoveDisabledHalfwayJumpsBack) {
  ObjectHandle o = w.Create("Popup");
  // The object stays inactive until position and target are set, because activation is what
  // records startingPosition and starts the move. Disabling the component halfway must restore
  // that recorded position at once, and enabling it again must run the whole move from y 2 to 12.
  o->SetActive(false);
  o->SetLocalPosition(Vec3{1, 2, 3});
  auto* g = w.Add<GlideAnimations>(o);
  g->targetPosition = Vec3{1, 12, 3};
  o->SetActive(true);
  EXPECT_EQ(g->startingPosition, (Vec3{1, 2, 3}));
  w.Seconds(0.5);
  EXPECT_GT(o->localPosition().y, 3.0f);
  g->SetEnabled(false);
  EXPECT_EQ(o->localPosition(), (Vec3{1, 2, 3}));
  w.Seconds(1);
  EXPECT_EQ(o->localPosition(), (Vec3{1, 2, 3}));
  g->SetEnabled(true);
  w.Seconds(1.5);
  EXPECT_NEAR(o->localPosition().y, 12, 0.05f);
}

TEST_F(MotionTest, SpinAndTurn) {
  ObjectHandle spinner = w.Create("Spinner");
  // The speed is in degrees per frame and is not scaled by time: 10 frames at 3 give 30 degrees,
  // and 10 more with the time scale at 0 still bring it to 60.
  w.Add<straightrotation>(spinner)->speed = 3;
  w.Frames(10);
  EXPECT_NEAR(spinner->eulerAngles().z, 30, 0.01f);
  Time::SetTimeScale(0);  // per frame, so it turns on while paused
  w.Frames(10);
  // The time scale is static state, so it is put back before the timed glide below and for later
  // tests.
  Time::SetTimeScale(1);
  EXPECT_NEAR(spinner->eulerAngles().z, 60, 0.01f);

  ObjectHandle riser = w.Create("Riser");
  auto* up = w.Add<glidemoveup>(riser);
  // The glide goes up to 6 in one second and back to 0 in the next. At an average of 6 units a
  // second a 60th of a second covers 0.1, so 0.15 leaves room for about one frame.
  up->destpoint = 6;
  up->time = 1;
  w.Frame();
  w.Seconds(1);
  EXPECT_NEAR(riser->localPosition().y, 6, 0.15f);
  w.Seconds(1);
  EXPECT_NEAR(riser->localPosition().y, 0, 0.15f);
}

TEST_F(MotionTest, DimmerGreyLevels) {
  struct Row {
    const char* name;
    float value;
    bool changes;
    Color colour;
    bool logsChange;
  };
  const Color start{0.5f, 0.4f, 0.3f, 1};
  // Rows that expect the start colour are values for which ColourFor returns nothing and the light
  // is left alone. 0.95f is slightly less than 0.95 once widened to double, and its row expects
  // the plain grey of 180, not the warm white that 0.96 gets.
  const Row rows[] = {
      {"0.32 is in a gap", 0.32f, false, start, false},
      {"0.5", 0.5f, true, {90 / 255.0f, 90 / 255.0f, 90 / 255.0f, 1}, false},
      {"0.96 is warm white", 0.96f, true, {220 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1}, true},
      {"single-precision 0.95", 0.95f, true, {180 / 255.0f, 180 / 255.0f, 180 / 255.0f, 1}, false},
      {"below 0.2", 0.1f, false, start, false},
  };
  ObjectHandle lightObject = w.Create("Directional Light");
  auto* light = w.Add<Light>(lightObject);
  ObjectHandle ui = w.Create("Dimmer");
  auto* bar = w.Add<Scrollbar>(ui);
  auto* dimmer = w.Add<ChangingColor>(ui);
  dimmer->UIScrollBar = RefTo(bar);
  dimmer->directionallight = RefTo(light);
  w.Frame();
  for (const Row& r : rows) {
    // The colour is reset for each row, since an unchanged light would otherwise still show the
    // colour of the row before.
    light->color = start;
    log::ClearCaptured();
    // No frame runs between setting the value and reading the colour, so the bar must notify the
    // dimmer within this call.
    bar->SetValue(r.value);
    const Color c = light->color;
    EXPECT_FLOAT_EQ(c.r, r.colour.r) << r.name;
    EXPECT_FLOAT_EQ(c.g, r.colour.g) << r.name;
    EXPECT_FLOAT_EQ(c.b, r.colour.b) << r.name;
    EXPECT_EQ(ChangingColor::ColourFor(r.value).has_value(), r.changes) << r.name;
    EXPECT_EQ(log::Contains("Light Changed.."), r.logsChange) << r.name;
    ASSERT_FALSE(log::Captured().empty()) << r.name;
    // The value has to be the first message, ahead of any "Light Changed..". Three characters are
    // compared, so 0.32 matches on "0.3" however many decimals the log prints.
    EXPECT_EQ(log::Captured().front().text.substr(0, 3), std::to_string(r.value).substr(0, 3))
        << r.name << ": the value is logged";
  }
  scene::Destroy(ui);
  w.Frame();
  bar = nullptr;
}

TEST_F(MotionTest, BarFollowsItsObjectUntilEmptyOrGone) {
  struct Row {
    const char* name;
    bool emptyFill;
    bool destroyFollowed;
  };
  const Row rows[] = {{"full bar, object there", false, false},
                      {"empty fill", true, false},
                      {"object gone", false, true}};
  for (const Row& r : rows) {
    ObjectHandle followed = w.Create("Walker");
    followed->SetPosition(Vec3{10, 0, 50});
    ObjectHandle bar = w.Create("Bar");
    // The bar is activated only after its fill child and followed object exist, because activation
    // has to find the child's Image by itself.
    bar->SetActive(false);
    ObjectHandle fill = w.Create("Fill", bar);
    auto* image = w.Add<Image>(fill);
    auto* hb = w.Add<HealthBar>(bar);
    hb->healthBarPlayer = followed;
    bar->SetActive(true);
    EXPECT_EQ(hb->fillImage.get(), image) << r.name;
    w.Frame();
    followed->SetPosition(Vec3{20, 0, 50});
    w.Frame();
    // The bar takes x and z from the followed object but sits at height 300, not at the object's
    // own 0.
    EXPECT_EQ(bar->position(), (Vec3{20, 300, 50})) << r.name;
    if (r.emptyFill) image->fillAmount = 0;
    if (r.destroyFollowed) scene::Destroy(followed);
    w.Frames(2);
    EXPECT_EQ(bar->activeSelf(), !r.emptyFill && !r.destroyFollowed) << r.name;
    scene::Destroy(bar);
    // In the last row the followed object is already gone, so this call relies on Destroy
    // accepting a dead handle.
    scene::Destroy(followed);
    w.Frame();
  }
}

TEST_F(MotionTest, SignsFaceThePlayerAndBoardsPopOnTheirAnimator) {
  GameUI::instance = {};
  ObjectHandle ui = w.Create("Canvas");
  auto* screens = w.Add<GameUI>(ui);
  GameUI::instance = RefTo(screens);
  ObjectHandle camera = w.Create("FPSCamera");
  camera->SetPosition(Vec3{0, 2, 0});
  screens->fpsCamera = camera;
  ObjectHandle sign = w.Create("Sign");
  sign->SetPosition(Vec3{30, 2, 30});
  w.Add<Warning>(sign);
  w.Frame();
  // The camera lies towards -x and -z by equal amounts. Yaw runs from +z towards +x, so that
  // direction is 180 + 45 = 225 degrees; equal heights keep pitch out of it.
  EXPECT_NEAR(sign->eulerAngles().y, 225, 0.01f);  // its forward points back at the camera

  ObjectHandle board = w.Create("PopBoard");
  auto* anim = w.Add<Animator>(board);
  anim->integers = {"board"};
  auto* pop = w.Add<upanddownboard>(board);
  w.Frame();
  EXPECT_EQ(upanddownboard::share.get(), pop);
  EXPECT_EQ(pop->boardanim.get(), anim);
  pop->boardup();
  EXPECT_EQ(anim->GetInteger("board"), 1);
  pop->boarddown();
  EXPECT_EQ(anim->GetInteger("board"), 0);

  ObjectHandle box = w.Create("Box");
  auto* hitting = w.Add<BoxHitting>(box);
  Collision c;
  c.gameObject = sign;
  hitting->OnCollisionEnter(c);
  // The message joins "Other" and the name of the object hit, here "Sign".
  EXPECT_TRUE(log::Contains("OtherSign"));
  GameUI::instance = {};
}

TEST(DroneCheckerTest, FliesItsPathAtNightLevel22Only) {
  struct Row {
    const char* scene;
    int level;
    bool onPath;
  };
  const Row rows[] = {
      {"CityNight", 22, true}, {"CityNight", 21, false}, {"CityTargets", 22, false}};
  for (const Row& r : rows) {
    TestWorld w;
    DroneChecker::instance = {};
    CityLevelManager::share = {};
    CityLevelManager::share.exists = true;
    // The level manager is a static that outlives each world, so the level must be in place before
    // the scene loads and the checker reads it. It is cleared again after the last row.
    CityLevelManager::share.levelindexvalue = r.level;
    ObjectHandle drone;
    w->AddScene({5, r.scene, [&] {
                   drone = w.Create("Drone");
                   drone->SetPosition(Vec3{5, 50, 300});
                   w.Add<Animator>(drone);
                   auto* path = w.Add<pathmoveloop>(drone);
                   // The path starts disabled and the animator enabled. The checker must swap them
                   // when both scene and level match, so exactly one of the two drives the drone.
                   path->SetEnabled(false);
                   ObjectHandle a = w.Create("A");
                   a->SetPosition(Vec3{-1000, 200, 1500});
                   path->path = {a, a};
                   w.Add<DroneChecker>(drone);
                   return true;
                 }});
    scene::LoadScene(5);
    w.Frame();
    w.Frame();
    ASSERT_TRUE(drone.valid()) << r.scene << " " << r.level;
    auto* checker = drone->GetComponent<DroneChecker>();
    EXPECT_EQ(DroneChecker::instance.get(), checker);
    EXPECT_EQ(checker->LevelNumber, r.level);
    EXPECT_EQ(drone->GetComponent<pathmoveloop>()->enabled(), r.onPath) << r.scene << r.level;
    EXPECT_EQ(drone->GetComponent<Animator>()->enabled(), !r.onPath) << r.scene << r.level;
    EXPECT_EQ(drone->localScale().x, r.onPath ? 40.0f : 1.0f) << r.scene << r.level;
    if (r.onPath) {
      // The tolerance of 1 is needed because the path is already running: at 10 units a second,
      // two frames move the drone about a third of a unit. In the other rows nothing moves it, so
      // its position is compared exactly.
      EXPECT_LT(Vec3::Distance(drone->position(), Vec3{-1064.7f, 201.19f, 1532.615f}), 1.0f);
    } else {
      EXPECT_EQ(drone->position(), (Vec3{5, 50, 300}));
    }
  }
  CityLevelManager::share = {};
}

}  // namespace
}  // namespace pf::test
