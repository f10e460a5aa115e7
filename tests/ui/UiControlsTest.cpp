// Scrollbar values and notifications; presses, clicks and drags through the event system.
#include <gtest/gtest.h>

#include <cmath>

#include "UiTestSupport.h"

namespace pf {
namespace {

// Drives scrollbars through SetValue, through direct writes to the value field and through drags,
// and buttons through posted finger and mouse events. Posted input takes effect when a frame runs,
// so the tests post, run frames and then look at the result. Notifications are followed in two
// ways: bindings write to the recorder's static list of calls, and listeners append to a vector.
// One fixture holds a bar with its handle, the other a button and the event system that turns
// input into presses and clicks.
class ScrollbarTest : public ::testing::Test {
 protected:
  ScrollbarTest() : ui(w) {
    ObjectHandle canvas = ui.MakeCanvas("Canvas");
    bar = ui.Panel("bar", canvas, {640, 360}, {400, 40});
    handle = ui.Panel("handle", bar, {0, 0}, {0, 0});
    sb = bar->AddComponent<Scrollbar>();
    sb->handleRect = handle;
    // The two bindings differ on purpose: the first has no argument of its own, the second carries
    // a fixed 7.
    sb->onValueChanged = {test::Bind(ui.recorder, "Value"), test::Bind(ui.recorder, "HitWith", 7)};
    sb->AddListener([this](float v) { heard.push_back(v); });
  }
  // Declared before ui, which is constructed from it; members are built in the order of
  // declaration.
  test::TestWorld w;
  test::UiBuilder ui;
  ObjectHandle bar, handle;
  Scrollbar* sb;
  std::vector<float> heard;
};

TEST_F(ScrollbarTest, SetValueClampsAndNotifiesOnlyChanges) {
  sb->SetValue(1.5f);
  EXPECT_FLOAT_EQ(sb->value(), 1.0f);
  // A binding without an argument of its own receives the value; one with an argument keeps it.
  EXPECT_EQ(test::UiRecorder::calls, (std::vector<std::string>{"Value 1.000000", "HitWith 7"}));
  EXPECT_EQ(heard, (std::vector<float>{1.0f}));

  // None of these three is a change: the value is already 1, 3 clamps to 1, and NaN is ignored.
  sb->SetValue(1.0f);
  sb->SetValue(3.0f);
  sb->SetValue(std::nanf(""));
  EXPECT_EQ(heard.size(), 1u);

  sb->SetValue(-2.0f);
  EXPECT_FLOAT_EQ(sb->value(), 0.0f);
  EXPECT_EQ(heard, (std::vector<float>{1.0f, 0.0f}));
}

// The id returned by AddListener is what removes a listener. The fixture's own listener stays, so
// exactly one 0.5 is heard and no -1.
TEST_F(ScrollbarTest, RemovedListenersAreNotCalled) {
  const int id = sb->AddListener([this](float) { heard.push_back(-1); });
  sb->RemoveListener(id);
  sb->SetValue(0.5f);
  EXPECT_EQ(heard, (std::vector<float>{0.5f}));
}

// Writing through the field's address bypasses SetValue, so nothing is clamped or notified until a
// frame runs. The second frame shows that the same write is not reported twice.
TEST_F(ScrollbarTest, DirectWriteToTheFieldIsNotifiedClampedAtTheNextFrame) {
  const FieldInfo* field = sb->type().FindField("value");
  ASSERT_NE(field, nullptr);
  *static_cast<float*>(field->address(*sb)) = 2.0f;
  w.Frame();
  EXPECT_FLOAT_EQ(sb->value(), 1.0f);
  EXPECT_EQ(heard, (std::vector<float>{1.0f}));
  w.Frame();
  EXPECT_EQ(heard.size(), 1u);
}

// A value written between BeginBuild and EndBuild is the starting state, not a change, so it
// raises no notification. The test makes its own world because the fixture adds its scrollbar
// outside such a build.
TEST(Scrollbar, ValueFromTheSceneIsNoChange) {
  test::TestWorld w;
  test::UiBuilder ui(w);
  w->BeginBuild();
  ObjectHandle bar = ui.Panel("bar", ui.MakeCanvas("Canvas"), {640, 360}, {400, 40});
  Scrollbar* sb = bar->AddComponent<Scrollbar>();
  *static_cast<float*>(sb->type().FindField("value")->address(*sb)) = 0.54f;
  sb->onValueChanged = {test::Bind(ui.recorder, "Value")};
  w->EndBuild();
  w.Frames(2);
  EXPECT_FLOAT_EQ(sb->value(), 0.54f);
  EXPECT_TRUE(test::UiRecorder::calls.empty());
}

// The handle takes up size of the track and travels over the rest. With size 0.2 and value 0.5 it
// begins at 0.8 * 0.5 = 0.4 and ends at 0.6, and it fills the track across.
TEST_F(ScrollbarTest, PlacesTheHandleAlongTheTrack) {
  sb->size = 0.2f;
  sb->SetValue(0.5f);
  const RectTransform* rt = handle->GetComponent<RectTransform>();
  EXPECT_FLOAT_EQ(rt->anchorMin.x, 0.4f);
  EXPECT_FLOAT_EQ(rt->anchorMax.x, 0.6f);
  EXPECT_FLOAT_EQ(rt->anchorMax.y, 1.0f);

  sb->direction = ScrollbarDirection::kTopToBottom;  // value 0 is the top
  // Anchors count from the bottom, so the value is mirrored: (1 - 0.25) * 0.8 = 0.6 up to 0.8. The
  // x anchors go back to the full width.
  sb->SetValue(0.25f);
  EXPECT_FLOAT_EQ(rt->anchorMin.y, 0.6f);
  EXPECT_FLOAT_EQ(rt->anchorMax.y, 0.8f);
  EXPECT_FLOAT_EQ(rt->anchorMin.x, 0.0f);
}

// Posts a finger as a phone reports it: finger 0 is also the mouse.
void PostFinger(test::TestWorld& w, InputEvent::Type type, int id, Vec2 at) {
  w->input().Post(InputEvent{type, id, at, 0});
  // Other fingers have no mouse counterpart, so tests use them to send a touch without pointer
  // events.
  if (id != 0) return;
  const InputEvent::Type pointer =
      type == InputEvent::Type::kTouchDown ? InputEvent::Type::kPointerDown
      : type == InputEvent::Type::kTouchUp ? InputEvent::Type::kPointerUp
                                           : InputEvent::Type::kPointerMove;
  // Posted together with the touch, so the event system gets the same press twice in a frame and
  // must still click once.
  w->input().Post(InputEvent{pointer, 0, at, 0});
}

class EventSystemTest : public ::testing::Test {
 protected:
  EventSystemTest() : ui(w) {
    canvas = ui.MakeCanvas("Canvas");
    // Covers x from 540 to 740 and y from 310 to 410, which leaves kOffButton well outside.
    button = ui.MakeButton("button", canvas, {640, 360}, {200, 100});
    w.Create("EventSystem")->AddComponent<EventSystem>();
  }
  // Puts down, move and up in separate frames. The extra frames at the end give a late second
  // click the chance to be counted.
  void Tap(Vec2 down, Vec2 up, int finger = 0) {
    PostFinger(w, InputEvent::Type::kTouchDown, finger, down);
    w.Frame();
    PostFinger(w, InputEvent::Type::kTouchMove, finger, up);
    w.Frame();
    PostFinger(w, InputEvent::Type::kTouchUp, finger, up);
    w.Frames(3);
  }
  // Counts all recorded calls, so it equals the clicks only while the button's binding is the sole
  // one that records.
  int Clicks() const { return static_cast<int>(test::UiRecorder::calls.size()); }

  test::TestWorld w;
  test::UiBuilder ui;
  ObjectHandle canvas, button;
  const Vec2 kOnButton{640, 360};
  const Vec2 kOffButton{100, 100};
};

TEST_F(EventSystemTest, TouchPressAndReleaseClicksExactlyOnce) {
  PostFinger(w, InputEvent::Type::kTouchDown, 0, kOnButton);
  w.Frame();
  EXPECT_TRUE(button->GetComponent<Button>()->pressed());
  EXPECT_TRUE(ui::IsTouchOverElement(0));
  EXPECT_TRUE(
      w->Resolve(scene::Find("EventSystem"))->GetComponent<EventSystem>()->AnyPressOverUi());
  // Pressing alone does not click; the click comes with the release.
  EXPECT_EQ(Clicks(), 0);
  PostFinger(w, InputEvent::Type::kTouchUp, 0, kOnButton);
  w.Frames(4);
  EXPECT_EQ(Clicks(), 1);
  EXPECT_FALSE(button->GetComponent<Button>()->pressed());
}

// A quick tap may begin and end between two frames, so the press must not be lost when its release
// is already waiting.
TEST_F(EventSystemTest, DownAndUpInOneFrameStillClicksOnce) {
  PostFinger(w, InputEvent::Type::kTouchDown, 0, kOnButton);
  PostFinger(w, InputEvent::Type::kTouchUp, 0, kOnButton);
  w.Frames(4);
  EXPECT_EQ(Clicks(), 1);
}

TEST_F(EventSystemTest, ReleaseElsewhereOrPressElsewhereDoesNotClick) {
  Tap(kOnButton, kOffButton);
  EXPECT_FALSE(button->GetComponent<Button>()->pressed());
  // Finger 3 sends touch events alone, so this checks the touch path without a mouse press beside
  // it.
  Tap(kOffButton, kOnButton, 3);
  EXPECT_EQ(Clicks(), 0);
  // The release lands at x = 730, just inside the right edge at 740.
  Tap(kOnButton, kOnButton + Vec2{90, 0}, 2);  // moving within the button is fine
  EXPECT_EQ(Clicks(), 1);
}

TEST_F(EventSystemTest, MouseAloneClicks) {
  w->input().Post(InputEvent{InputEvent::Type::kPointerDown, 0, kOnButton, 0});
  w.Frame();
  w->input().Post(InputEvent{InputEvent::Type::kPointerUp, 0, kOnButton, 0});
  w.Frames(2);
  EXPECT_EQ(Clicks(), 1);
}

TEST_F(EventSystemTest, LockedButtonTakesThePressWithoutClicking) {
  button->GetComponent<Button>()->interactable = false;
  PostFinger(w, InputEvent::Type::kTouchDown, 0, kOnButton);
  w.Frame();
  EXPECT_FALSE(button->GetComponent<Button>()->pressed());
  EXPECT_TRUE(ui::IsTouchOverElement(0));  // the view must still not turn under it
  PostFinger(w, InputEvent::Type::kTouchUp, 0, kOnButton);
  w.Frames(2);
  EXPECT_EQ(Clicks(), 0);
}

// Both event systems see the same input, so without a single one in charge a tap would click
// twice.
TEST_F(EventSystemTest, ASecondEventSystemDoesNotClickAgain) {
  w.Create("EventSystem2")->AddComponent<EventSystem>();
  Tap(kOnButton, kOnButton);
  EXPECT_EQ(Clicks(), 1);
  // With the first one disabled the second takes the taps, still once each.
  w->Resolve(scene::Find("EventSystem"))->GetComponent<EventSystem>()->SetEnabled(false);
  Tap(kOnButton, kOnButton);
  EXPECT_EQ(Clicks(), 2);
}

TEST_F(EventSystemTest, DraggingTheScrollbarMovesItsValue) {
  ObjectHandle bar = ui.Panel("bar", canvas, {640, 600}, {400, 40});
  Scrollbar* sb = bar->AddComponent<Scrollbar>();
  sb->size = 0.2f;  // the handle travels 320 pixels
  std::vector<float> heard;
  sb->AddListener([&heard](float v) { heard.push_back(v); });
  // The bar spans x from 440 to 840 and its handle, 80 wide, starts at 440, so this grabs the
  // handle off its centre. The value must follow the distance moved and not jump to the finger: 80
  // / 320 = 0.25, then 160 / 320 = 0.5.
  PostFinger(w, InputEvent::Type::kTouchDown, 0, {500, 600});
  w.Frame();
  PostFinger(w, InputEvent::Type::kTouchMove, 0, {580, 600});
  w.Frame();
  PostFinger(w, InputEvent::Type::kTouchMove, 0, {660, 610});
  w.Frame();
  EXPECT_NEAR(sb->value(), 0.5f, 1e-5f);
  PostFinger(w, InputEvent::Type::kTouchMove, 0, {1200, 600});  // past the end: clamped
  w.Frame();
  PostFinger(w, InputEvent::Type::kTouchUp, 0, {1200, 600});
  w.Frames(2);
  EXPECT_FLOAT_EQ(sb->value(), 1.0f);
  // One notification for each of the three moves; the press and the release at an unchanged place
  // add none.
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_NEAR(heard[0], 0.25f, 1e-5f);
  EXPECT_EQ(Clicks(), 0);
}

}  // namespace
}  // namespace pf
