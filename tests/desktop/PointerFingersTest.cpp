// Desktop pointer input as the phone's touches: the mouse is finger 0, the right button adds
// finger 1, touchscreen fingers take the lowest free id, and y is flipped to bottom-left.
#include <gtest/gtest.h>

#include "engine/InputState.h"
#include "engine/backends/sdl/PointerFingers.h"

namespace pf::desktop {
namespace {

using T = InputEvent::Type;
using B = PointerFingers::Button;

// Equality compares type, id and position exactly, so whole lists can go straight into EXPECT_EQ.
// The tests feed whole-number coordinates, which stay exact after the y flip.
struct Seen {
  T type;
  int id;
  Vec2 position;
  bool operator==(const Seen&) const = default;
};

// Keeps the order of the events and drops the pointer ones, so an expected list names touches
// alone even though a mouse action also reports pointer events.
std::vector<Seen> Touches(const std::vector<InputEvent>& events) {
  std::vector<Seen> out;
  for (const InputEvent& e : events)
    if (e.type == T::kTouchDown || e.type == T::kTouchMove || e.type == T::kTouchUp ||
        e.type == T::kTouchCancel)
      out.push_back({e.type, e.id, e.position});
  return out;
}

class PointerFingersTest : public ::testing::Test {
 protected:
  // The height must be set before the first event because y is flipped against it: a mouse at y
  // 700 comes out as 720 - 700 = 20.
  PointerFingersTest() { f.SetScreenHeight(720); }
  PointerFingers f;
  // Calls append here, so a test sees everything since the start or since its last clear().
  std::vector<InputEvent> out;
};

TEST_F(PointerFingersTest, LeftDragIsFingerZeroWithYFromTheBottom) {
  f.MouseMove(100, 700, out);  // hovering: pointer only
  f.MouseDown(B::kLeft, 100, 700, out);
  f.MouseMove(130, 690, out);
  f.MouseUp(B::kLeft, 130, 690, out);
  // Finger 0 has already ended, so this move may add no fourth touch to the list below.
  f.MouseMove(140, 690, out);
  EXPECT_EQ(Touches(out), (std::vector<Seen>{{T::kTouchDown, 0, {100, 20}},
                                             {T::kTouchMove, 0, {130, 30}},
                                             {T::kTouchUp, 0, {130, 30}}}));
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out.front().type, T::kPointerMove);
  EXPECT_EQ(out.front().position, (Vec2{100, 20}));
  for (const InputEvent& e : out) EXPECT_TRUE(e.mouse) << "the view turns the mouse's way";
}

TEST_F(PointerFingersTest, RightButtonAddsASecondFingerThatMovesWithTheMouse) {
  f.MouseDown(B::kLeft, 10, 10, out);
  f.MouseDown(B::kRight, 10, 10, out);
  f.MouseMove(20, 10, out);
  // Ends finger 1 alone: the left button is still held, so no kTouchUp for finger 0 is expected.
  f.MouseUp(B::kRight, 20, 10, out);
  EXPECT_EQ(Touches(out), (std::vector<Seen>{{T::kTouchDown, 0, {10, 710}},
                                             {T::kTouchDown, 1, {10, 710}},
                                             {T::kTouchMove, 0, {20, 710}},
                                             {T::kTouchMove, 1, {20, 710}},
                                             {T::kTouchUp, 1, {20, 710}}}));
  // Pointer buttons are reported by number (0 left, 1 right) as well.
  int downs = 0;
  for (const InputEvent& e : out) downs += e.type == T::kPointerDown;
  EXPECT_EQ(downs, 2);
}

TEST_F(PointerFingersTest, TouchscreenFingersTakeTheLowestFreeIdAndStrayEventsAreDropped) {
  f.MouseDown(B::kLeft, 0, 0, out);  // mouse holds id 0
  f.FingerDown(9001, 50, 100, out);  // first free: 1
  f.FingerDown(42, 60, 100, out);    // then 2
  f.FingerUp(9001, 50, 100, out);    // frees 1
  f.FingerDown(7, 70, 100, out);     // reuses 1
  f.FingerMove(12345, 1, 1, out);    // never went down: nothing
  f.FingerUp(12345, 1, 1, out);
  f.FingerDown(42, 61, 100, out);  // already down: nothing
  std::vector<Seen> t = Touches(out);
  // Five touches: the mouse's down, two finger downs, one up and the down that reuses id 1. The
  // three dropped calls add none, and the assert guards the indexing below.
  ASSERT_EQ(t.size(), 5u);
  EXPECT_EQ(t[1], (Seen{T::kTouchDown, 1, {50, 620}}));
  EXPECT_EQ(t[2], (Seen{T::kTouchDown, 2, {60, 620}}));
  EXPECT_EQ(t[3], (Seen{T::kTouchUp, 1, {50, 620}}));
  EXPECT_EQ(t[4], (Seen{T::kTouchDown, 1, {70, 620}}));
}

TEST_F(PointerFingersTest, FocusLossCancelsEveryFingerOnceAtItsLastPoint) {
  f.MouseDown(B::kLeft, 5, 700, out);
  f.FingerDown(3, 50, 100, out);
  f.FingerMove(3, 55, 110, out);
  out.clear();
  f.CancelAll(out);
  // Finger 1 is cancelled where it last moved, 720 - 110 = 610, not where it went down at 620.
  EXPECT_EQ(Touches(out),
            (std::vector<Seen>{{T::kTouchCancel, 0, {5, 20}}, {T::kTouchCancel, 1, {55, 610}}}));
  out.clear();
  f.CancelAll(out);
  f.MouseUp(B::kLeft, 5, 700, out);  // the button comes up after the cancel: no second end
  EXPECT_TRUE(Touches(out).empty());
}

TEST_F(PointerFingersTest, TheWorldSeesADragAsBeganMovedEnded) {
  InputState input;
  f.MouseDown(B::kLeft, 100, 700, out);
  for (const InputEvent& e : out) input.Post(e);
  // The posted events are read back after BeginFrame, which starts the frame they belong to.
  input.BeginFrame();
  ASSERT_EQ(input.touches().size(), 1u);
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::kBegan);
  // Without this the loop below would post the press a second time.
  out.clear();
  f.MouseMove(120, 700, out);
  for (const InputEvent& e : out) input.Post(e);
  input.BeginFrame();
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::kMoved);
  // The move from x 100 to 120 at an unchanged height gives (20, 0).
  EXPECT_EQ(input.touches()[0].deltaPosition, (Vec2{20, 0}));
  EXPECT_TRUE(input.button(0));
  EXPECT_TRUE(input.touches()[0].mouse);
  EXPECT_TRUE(input.mouseDrag().moved);
  EXPECT_EQ(input.mouseDrag().from, (Vec2{100, 20}));
  EXPECT_EQ(input.mouseDrag().to, (Vec2{120, 20}));
}

}  // namespace
}  // namespace pf::desktop
