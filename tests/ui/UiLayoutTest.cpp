// Anchored layout: the same element, laid out again after the screen changes size.
#include <gtest/gtest.h>

#include "UiTestSupport.h"

namespace pf {
namespace {

// Checks where ui::ScreenRect puts anchored elements, in pixels with y growing upwards from the
// bottom of the screen. The parameterised test builds one canvas and one element from a table row,
// compares the rectangle, changes the screen size in Device() and compares again. No frame is run
// in between, so the rectangle has to follow from the current screen size and not from a stored
// layout. Two plain tests cover nesting under a parent without its own rectangle and elements with
// no canvas above them.
struct Screen {
  int width, height;
};

struct LayoutCase {
  const char* name;
  // A match of 0 scales by the width ratio alone and 1 by the height ratio alone.
  float refWidth, refHeight, match;  // canvas scaler (0 = one unit per pixel)
  Vec2 anchorMin, anchorMax, pivot, position, size;
  Screen first;
  UiRect expectFirst;
  Screen second;
  UiRect expectSecond;
};

// The tolerance is needed because rows such as WideScreenMatchHalfway hold values rounded to four
// decimals.
void ExpectRect(const UiRect& got, const UiRect& want) {
  EXPECT_NEAR(got.x, want.x, 0.01f);
  EXPECT_NEAR(got.y, want.y, 0.01f);
  EXPECT_NEAR(got.width, want.width, 0.01f);
  EXPECT_NEAR(got.height, want.height, 0.01f);
}

// Worked example, BottomRightCornerScaledByHeight on the second screen: the scale is 1080 / 720 =
// 1.5, so the 100 x 50 element becomes 150 x 75 and its offset (-20, 20) becomes (-30, 30). With
// the pivot at its bottom-right corner, x = 1920 - 30 - 150 = 1740 and y = 30.
const LayoutCase kLayoutCases[] = {
    {"CentredFixedSizeUnscaled",
     0,
     0,
     0,
     {.5f, .5f},
     {.5f, .5f},
     {.5f, .5f},
     {0, 0},
     {200, 100},
     {1280, 720},
     {540, 310, 200, 100},
     {1920, 1080},
     {860, 490, 200, 100}},
    {"BottomRightCornerScaledByHeight",
     1280,
     720,
     1,
     {1, 0},
     {1, 0},
     {1, 0},
     {-20, 20},
     {100, 50},
     {1280, 720},
     {1160, 20, 100, 50},
     {1920, 1080},
     {1740, 30, 150, 75}},
    {"TopLeftPivotUnscaled",
     0,
     0,
     0,
     {0, 1},
     {0, 1},
     {0, 1},
     {10, -10},
     {300, 40},
     {1280, 720},
     {10, 670, 300, 40},
     {1920, 1080},
     {10, 1030, 300, 40}},
    {"StretchedWithInsetsMatchWidth",
     1280,
     720,
     0,
     {0, 0},
     {1, 1},
     {.5f, .5f},
     {0, 0},
     {-40, -40},
     {1280, 720},
     {20, 20, 1240, 680},
     {2560, 720},
     {40, 40, 2480, 640}},
    {"WideScreenMatchHeightKeepsSize",
     1280,
     720,
     1,
     {.5f, .5f},
     {.5f, .5f},
     {.5f, .5f},
     {0, 0},
     {100, 100},
     {1280, 720},
     {590, 310, 100, 100},
     {2560, 720},
     {1230, 310, 100, 100}},
    // Half way in log space: the width ratio 2 and the height ratio 1 give sqrt(2).
    {"WideScreenMatchHalfway",
     1280,
     720,
     0.5f,
     {.5f, .5f},
     {.5f, .5f},
     {.5f, .5f},
     {0, 0},
     {100, 100},
     {1280, 720},
     {590, 310, 100, 100},
     {2560, 720},
     {1209.2893f, 289.2893f, 141.4214f, 141.4214f}},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LayoutCase; without it a failing row is printed as raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) {
  *os << c.name;
}

class UiLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(UiLayoutTest, PlacesTheElementAtBothScreenSizes) {
  const LayoutCase& c = GetParam();
  test::TestWorld w;
  test::UiBuilder ui(w, c.first.width, c.first.height);
  ObjectHandle canvas = ui.MakeCanvas("Canvas");
  Canvas* cv = canvas->GetComponent<Canvas>();
  cv->referenceWidth = c.refWidth;
  cv->referenceHeight = c.refHeight;
  cv->matchWidthOrHeight = c.match;
  ObjectHandle e = w.Create("e", canvas);
  RectTransform* rt = e->AddComponent<RectTransform>();
  rt->anchorMin = c.anchorMin;
  rt->anchorMax = c.anchorMax;
  rt->pivot = c.pivot;
  rt->anchoredPosition = c.position;
  rt->sizeDelta = c.size;

  ExpectRect(ui::ScreenRect(e), c.expectFirst);
  Device().screenWidth = c.second.width;
  Device().screenHeight = c.second.height;
  ExpectRect(ui::ScreenRect(e), c.expectSecond);
}

INSTANTIATE_TEST_SUITE_P(Cases, UiLayoutTest, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& row) { return std::string(row.param.name); });

// A top strip holds a button at its right end; an object without a RectTransform in between
// takes its parent's rect, so the button follows the strip.
TEST(UiLayout, ChildrenFollowTheirParentRect) {
  test::TestWorld w;
  test::UiBuilder ui(w);
  ObjectHandle canvas = ui.MakeCanvas("Canvas");
  ObjectHandle strip = w.Create("strip", canvas);
  RectTransform* s = strip->AddComponent<RectTransform>();
  s->anchorMin = {0, 1};
  s->anchorMax = {1, 1};
  s->pivot = {0.5f, 1};
  s->sizeDelta = {0, 100};
  ObjectHandle holder = w.Create("holder", strip);
  ObjectHandle button = w.Create("button", holder);
  RectTransform* b = button->AddComponent<RectTransform>();
  // The right edge sits 10 left of the strip's: 1280 - 10 - 50 = 1220. Vertically it is centred on
  // the strip, 620 + 50 - 25 = 645.
  b->anchorMin = b->anchorMax = {1, 0.5f};
  b->pivot = {1, 0.5f};
  b->anchoredPosition = {-10, 0};
  b->sizeDelta = {50, 50};

  ExpectRect(ui::ScreenRect(strip), {0, 620, 1280, 100});
  ExpectRect(ui::ScreenRect(holder), {0, 620, 1280, 100});
  ExpectRect(ui::ScreenRect(button), {1220, 645, 50, 50});
  Device().screenWidth = 1920;
  Device().screenHeight = 1080;
  ExpectRect(ui::ScreenRect(button), {1860, 1005, 50, 50});
}

// Both a RectTransform with no canvas above it and an empty handle give a default UiRect.
TEST(UiLayout, ObjectsOutsideAnyCanvasHaveNoRect) {
  test::TestWorld w;
  test::UiBuilder ui(w);
  ObjectHandle loose = w.Create("loose");
  loose->AddComponent<RectTransform>();
  EXPECT_EQ(ui::ScreenRect(loose), UiRect{});
  EXPECT_EQ(ui::ScreenRect(ObjectHandle{}), UiRect{});
}

}  // namespace
}  // namespace pf
