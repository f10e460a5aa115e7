// The zoom knob: turning it through its bands steps the magnification once per band entered.
#include "WeaponFixture.h"
#include "engine/InputState.h"
#include "weapon/KnobMoving.h"

namespace pf::test {
namespace {

// A finger is played by posting pointer events and running a frame for each, while the knob turns
// with its vertical movement. Entering a band steps the zoom index of the gun that the player's
// controls reach through their gun holder. The knob remembers the last key and a list of keys
// still armed, so staying inside a band does not step again. Set-up presses the pointer and runs a
// frame before it grabs the knob, and the tests start from that held state.
class KnobTest : public WeaponTest {
 protected:
  void SetUp() override {
    WeaponTest::SetUp();
    gun = MakeGun();
    // Ten entries, so the five steps up in the tests end at index 5 without meeting the end of the
    // list.
    gun->ZoomFOVLists = {60, 50, 40, 30, 20, 15, 10, 8, 6, 4};
    ObjectHandle player = w.Create("Player");
    auto* owner = player->AddComponent<GunHanddle>();
    owner->CurrentGun = RefTo(gun);
    controls = player->AddComponent<FPSInputControllerMobile>();
    controls->gunHanddle = RefTo(owner);
    ObjectHandle k = w.Create("Knob");
    k->SetLocalEulerAngles({0, 0, 349});
    knob = k->AddComponent<KnobMoving>();
    knob->keys = {1, 2, 3, 4, 5, 6, 7};
    knob->prevKey = 0;
    w.Frame();
    Pointer(InputEvent::Type::kPointerDown, {900, 500});
    w.Frame();
    knob->OnMouseDown();
  }
  void Pointer(InputEvent::Type type, Vec2 at) {
    // Kept so that the next move can be given relative to the finger's last position.
    pointer = at;
    w->input().Post(InputEvent{type, 0, at, 0});
  }
  float Angle() const { return knob->object().localEulerAngles().z; }
  // Moves the finger by dy pixels per frame until the knob's angle passes `until`.
  int TurnUntil(float dy, const std::function<bool(float)>& done) {
    int frames = 0;
    // The frame limit ends the loop if the knob never reaches the angle; the checks after it then
    // fail instead of the test hanging.
    while (!done(Angle()) && frames < 500) {
      Pointer(InputEvent::Type::kPointerMove, {pointer.x, pointer.y + dy});
      w.Frame();
      ++frames;
    }
    return frames;
  }

  Gun* gun = nullptr;
  FPSInputControllerMobile* controls = nullptr;
  KnobMoving* knob = nullptr;
  Vec2 pointer;
};

TEST_F(KnobTest, TurningDownFrom349To305StepsUpOncePerBand) {
  EXPECT_FALSE(controls->panning) << "holding the knob stops drag aiming";
  TurnUntil(-5, [](float a) { return a <= 305; });
  EXPECT_EQ(gun->IndexZoom, 5);
  EXPECT_EQ(knob->prevKey, 5);
  // Each key entered leaves the list and the previous one goes to its end: from {1..7} with 0
  // before, entering 1 gives {2..7, 0}, and after 5 the list is 6, 7, 0, 1, 2, 3, 4.
  EXPECT_EQ(knob->keys, (std::vector<int>{6, 7, 0, 1, 2, 3, 4}));
}

TEST_F(KnobTest, TurningBackStepsDownAndTheTopBandKeepsStepping) {
  TurnUntil(-5, [](float a) { return a <= 305; });
  ASSERT_EQ(gun->IndexZoom, 5);
  TurnUntil(5, [](float a) { return a >= 340; });
  EXPECT_EQ(gun->IndexZoom, 0) << "keys 4, 3, 2, 1 and 0";
  EXPECT_EQ(knob->prevKey, 0);
  gun->IndexZoom = 3;
  Pointer(InputEvent::Type::kPointerMove, {pointer.x, pointer.y + 5});
  // The knob was already in key 0's band with prevKey 0, so this one move shows that key stepping
  // again.
  w.Frame();
  EXPECT_EQ(gun->IndexZoom, 2) << "key 0 is always armed";
}

TEST_F(KnobTest, ASidewaysOrStillFingerDoesNotTurnTheKnob) {
  const float before = Angle();
  Pointer(InputEvent::Type::kPointerMove, {pointer.x + 50, pointer.y});
  // The first frame takes the sideways move and the other four have a still finger; neither may
  // turn the knob.
  w.Frames(5);
  EXPECT_FLOAT_EQ(Angle(), before);
  EXPECT_EQ(gun->IndexZoom, 0);
}

TEST_F(KnobTest, ReleasingEndsTheTurning) {
  Pointer(InputEvent::Type::kPointerUp, pointer);
  w.Frame();
  EXPECT_FALSE(knob->moveKnob);
  const float before = Angle();
  Pointer(InputEvent::Type::kPointerMove, {pointer.x, pointer.y - 50});
  w.Frames(3);
  EXPECT_FLOAT_EQ(Angle(), before);
}

TEST(KnobBandTest, BandKeysOfBothTables) {
  struct Case {
    float angle;
    int up, down;
  };
  // -1 means no band. The two tables are offset, so the same angle gives a lower key on the way
  // back: 340 is key 2 turning one way and 0 turning the other. At the ends just one table
  // answers: 350 has no down key and 280 no up key.
  const Case cases[] = {{350, 1, -1}, {345, 1, 0}, {340, 2, 0},  {335, 2, 1},   {300, 6, 4},
                        {290, 7, 5},  {285, 7, 6}, {280, -1, 6}, {279, -1, -1}, {351, -1, -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(KnobMoving::StepUpKey(c.angle), c.up) << c.angle;
    EXPECT_EQ(KnobMoving::StepDownKey(c.angle), c.down) << c.angle;
  }
}

}  // namespace
}  // namespace pf::test
