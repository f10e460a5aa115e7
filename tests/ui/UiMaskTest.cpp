// Clipping to a RectMask (draw list, hits, clicks) and content scrolled inside a viewport.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/InputState.h"

namespace pf {
namespace {

// Exercises RectMask clipping and ScrollContent scrolling on small scenes that two fixtures build
// with UiBuilder. The mask tests query the draw list, the hit test and simulated clicks directly,
// without running a frame, so a change to a mask must show in the next query. The scroll tests
// change the content size, scrollbar or input first and then run frames, because the content is
// placed during a frame. Expected values are in screen pixels, while the builder takes canvas
// units measured from the parent's bottom-left corner.
const ui::DrawItem* ItemOf(const std::vector<ui::DrawItem>& items, ObjectHandle o) {
  // The result points into the caller's vector, so it is valid only until that vector is
  // reassigned or destroyed.
  for (const ui::DrawItem& d : items)
    if (d.object == o && d.kind == ui::DrawItem::Kind::kImage) return &d;
  return nullptr;
}

// A full-screen "back" panel, then a masked "view" (screen x 440..840, y 260..460) holding a
// button wholly inside it, one half outside its right edge and one wholly above it.
class UiMaskTest : public ::testing::Test {
 protected:
  UiMaskTest() : ui(w) {
    canvas = ui.MakeCanvas("Canvas");
    back = ui.Panel("back", canvas, {640, 360}, {1280, 720});
    view = ui.Panel("view", canvas, {640, 360}, {400, 200});
    mask = view->AddComponent<RectMask>();
    // Centres are relative to the view's corner at (440, 260). This button covers x 590..690, the
    // straddling one 790..890 across the mask's edge at 840, and the outside one y 535..585, above
    // the mask's top at 460.
    inside = ui.MakeButton("inside", view, {200, 100}, {100, 50});
    straddling = ui.MakeButton("straddling", view, {400, 100}, {100, 50});
    outside = ui.MakeButton("outside", view, {200, 300}, {100, 50});
  }
  // Must stay declared before ui: members are constructed in declaration order, and the builder
  // creates an object in the world straight away.
  test::TestWorld w;
  test::UiBuilder ui;
  ObjectHandle canvas, back, view, inside, straddling, outside;
  RectMask* mask;
};

TEST_F(UiMaskTest, DrawsChildrenOnlyInsideTheMask) {
  const UiRect viewRect{440, 260, 400, 200};
  auto items = ui::CollectDrawItems();
  // Asserted, not just expected, since the lines below dereference these pointers.
  ASSERT_TRUE(ItemOf(items, view) && ItemOf(items, inside) && ItemOf(items, straddling));
  EXPECT_FALSE(ItemOf(items, view)->clipped) << "the mask does not clip its own object";
  for (ObjectHandle o : {inside, straddling}) {
    EXPECT_TRUE(ItemOf(items, o)->clipped) << o->name();
    EXPECT_EQ(ItemOf(items, o)->clip, viewRect) << o->name();
  }
  EXPECT_EQ(ItemOf(items, outside), nullptr) << "wholly outside: left out";

  // A mask below a mask clips to both.
  straddling->AddComponent<RectMask>();
  // The panel fills the straddling button, x 790..890 and y 335..385. Cutting that with the view's
  // x 440..840 leaves a clip 50 wide.
  ObjectHandle deep = ui.Panel("deep", straddling, {50, 25}, {100, 50});
  items = ui::CollectDrawItems();
  ASSERT_NE(ItemOf(items, deep), nullptr);
  EXPECT_EQ(ItemOf(items, deep)->clip, (UiRect{790, 335, 50, 50}));

  mask->SetEnabled(false);
  items = ui::CollectDrawItems();
  ASSERT_NE(ItemOf(items, outside), nullptr);
  EXPECT_FALSE(ItemOf(items, inside)->clipped);
}

// The straddling button ends at x 890 but is visible only up to 840, so x 815 hits it and x 865
// falls through to the back panel. Hits must follow the clip, not the element's full rectangle.
TEST_F(UiMaskTest, PointsOutsideTheMaskPassToWhatIsBehind) {
  struct Case {
    const char* name;
    Vec2 point;
    ObjectHandle expect;
  };
  for (const Case& c :
       {Case{"InsideChild", {640, 360}, inside}, Case{"VisibleHalf", {815, 360}, straddling},
        Case{"ClippedHalf", {865, 360}, back}, Case{"OutsideChild", {640, 560}, back}}) {
    EXPECT_EQ(ui::ElementAt(c.point), c.expect) << c.name;
  }
  mask->SetEnabled(false);
  EXPECT_EQ(ui::ElementAt({640, 560}), outside);
}

TEST_F(UiMaskTest, ClicksOnlyButtonsWhoseCentreShows) {
  EXPECT_TRUE(ui::Click(inside));
  EXPECT_TRUE(ui::Click(straddling)) << "its centre is on the edge, which counts as inside";
  const ui::ClickResult r = ui::Click(outside);
  EXPECT_FALSE(r);
  EXPECT_EQ(r.reason, "'Canvas/view/outside' is outside the RectMask on 'Canvas/view'");
  // The builder's constructor emptied this static list, so the two entries are the two accepted
  // clicks; the refused one called nothing.
  EXPECT_EQ(test::UiRecorder::calls.size(), 2u);
}

// A viewport of 800 x 400 canvas units at scale 0.5 (screen y 260..460) with content anchored
// to its top, moved by a scrollbar.
class ScrollContentTest : public ::testing::Test {
 protected:
  ScrollContentTest() : ui(w) {
    canvas = ui.MakeCanvas("Canvas");
    Canvas* c = canvas->GetComponent<Canvas>();
    // Both ratios are 0.5 on the default 1280 x 720 screen, so the scale is the same whatever the
    // width-height match is.
    c->referenceWidth = 2560;
    c->referenceHeight = 1440;
    view = ui.Panel("view", canvas, {1280, 720}, {800, 400});
    content = w.Create("content", view);
    rt = content->AddComponent<RectTransform>();
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    bar = ui.Panel("bar", canvas, {2500, 720}, {30, 400})->AddComponent<Scrollbar>();
    scroller = view->AddComponent<ScrollContent>();
    scroller->content = content;
    scroller->scrollbar = RefTo(bar);
  }
  // y is the bottom edge and grows upwards, so the top is y + height; 460 means level with the
  // viewport's top.
  float ContentTop() const {
    const UiRect r = ui::ScreenRect(content);
    return r.y + r.height;
  }
  test::TestWorld w;
  test::UiBuilder ui;
  ObjectHandle canvas, view, content;
  RectTransform* rt;
  Scrollbar* bar;
  ScrollContent* scroller;
};

TEST_F(ScrollContentTest, PlacesTheContentFromTheValue) {
  struct Case {
    const char* name;
    float contentUnits, value, top, size;
  };
  // 1000 units are 500 pixels against a viewport of 200, which leaves 300 to scroll and a handle
  // size of 200 / 500 = 0.4. At value 1 the top is 460 + 300 = 760. Content of 200 units is 100
  // pixels, centred at y 310..410, with the bar's value left as it was.
  const Case cases[] = {
      {"StartAtTheTop", 1000, 0, 460, 0.4f},
      {"EndAtTheBottom", 1000, 1, 760, 0.4f},  // its bottom edge at the viewport's, y 260
      {"PartWay", 1000, 0.54f, 460 + 0.54f * 300, 0.4f},
      {"ShortContentCentred", 200, 0.7f, 410, 1},
  };
  for (const Case& c : cases) {
    rt->sizeDelta = {0, c.contentUnits};
    rt->anchoredPosition = {0, 123};  // wherever the scene left it
    bar->SetValue(c.value);
    w.Frames(2);  // placing again from where it is changes nothing
    EXPECT_NEAR(ContentTop(), c.top, 1e-3f) << c.name;
    EXPECT_FLOAT_EQ(bar->size, c.size) << c.name;
    EXPECT_FLOAT_EQ(bar->value(), c.value) << c.name;
  }
}

TEST_F(ScrollContentTest, WheelOverTheViewportScrolls) {
  rt->sizeDelta = {0, 1000};  // 300 pixels more than the viewport
  bar->SetValue(0.5f);
  auto wheel = [&](Vec2 at, float notches) {
    w->input().Post(InputEvent{InputEvent::Type::kPointerMove, 0, at, 0});
    w->input().Post(InputEvent{InputEvent::Type::kScroll, 0, at, notches});
    w.Frame();
  };
  wheel({640, 360}, 1);  // up: 80 units = 40 pixels towards the start
  EXPECT_NEAR(bar->value(), 0.5f - 40.0f / 300.0f, 1e-5f);
  wheel({100, 100}, -1);  // off the viewport
  EXPECT_NEAR(bar->value(), 0.5f - 40.0f / 300.0f, 1e-5f);
  // Twenty notches down would be 800 pixels, far beyond the 300 available, so the value must stop
  // at 1.
  wheel({640, 360}, -20);
  EXPECT_FLOAT_EQ(bar->value(), 1);
  EXPECT_NEAR(ContentTop(), 760, 1e-3f);
}

TEST_F(ScrollContentTest, HidesTheScrollbarOnlyWhileTheContentFits) {
  rt->sizeDelta = {0, 200};
  w.Frame();
  EXPECT_TRUE(bar->object().activeSelf()) << "left alone unless asked";
  // The scroller sits on the view, not on the bar, so it keeps running while the bar is inactive
  // and can show it again.
  scroller->hideScrollbarWhenFits = true;
  w.Frame();
  EXPECT_FALSE(bar->object().activeSelf());
  rt->sizeDelta = {0, 1000};  // a taller list, or a shorter screen
  w.Frame();
  EXPECT_TRUE(bar->object().activeSelf());
}

TEST_F(ScrollContentTest, MissingReferencesSkipTheStep) {
  rt->sizeDelta = {0, 1000};
  rt->anchoredPosition = {0, 123};
  scroller->scrollbar = {};
  w.Frame();
  EXPECT_FLOAT_EQ(rt->anchoredPosition.y, 123);
  // Put back so that the second half has just the content missing.
  scroller->scrollbar = RefTo(bar);
  scroller->content = {};
  w.Frame();
  EXPECT_FLOAT_EQ(rt->anchoredPosition.y, 123);
}

}  // namespace
}  // namespace pf
