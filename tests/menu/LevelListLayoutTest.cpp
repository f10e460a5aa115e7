// The shipped level list scenes on landscape, wide and portrait screens: the list fits the screen,
// the scrollbar brings every row into its clipped viewport, locked buttons look locked, numbers
// read well on the open faces and the newest level's marker shows.
#include <gtest/gtest.h>

#include <cmath>

#include "TestWorld.h"
#include "engine/scenefile/SceneLoader.h"
#include "menu/CityLevelManager.h"
#include "menu/levelmanager.h"
#include "platform/ComponentRegistry.h"
#include "platform/Device.h"
#include "platform/Preferences.h"
#include "platform/Services.h"
#include "platform/UI.h"

namespace pf {
namespace {

// Loads shipped list scenes by build index at a given screen size and checks the placement,
// colours and visibility of their rows, once per entry of the case table. SetUp resets the static
// shares, sets the screen size and stores an unlocked count of 3 before the load, so levels 1 to 3
// are open and level 4 is the first locked one. Objects are found by hierarchy path and button
// parts by child index, so renaming or reordering them in a scene breaks these tests. Visibility
// is read from the collected draw items.
struct LayoutCase {
  const char* name;
  int buildIndex;
  int width, height;
};

const LayoutCase kCases[] = {
    {"OpenGroundLandscape", 1, 1280, 720},  {"OpenGroundPortrait", 1, 1080, 1920},
    {"OpenGroundWidePhone", 1, 2340, 1080}, {"CityLandscape", 3, 1280, 720},
    {"CityPortrait", 3, 1080, 1920},
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
  *os << c.name;
}

// The slack absorbs float rounding, and shared edges count as inside. On a screen 1280 wide a
// right edge at 1280.005 passes and one at 1280.05 fails.
bool Inside(const UiRect& inner, const UiRect& outer) {
  constexpr float kSlack = 0.01f;
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
         inner.x + inner.width <= outer.x + outer.width + kSlack &&
         inner.y + inner.height <= outer.y + outer.height + kSlack;
}

// Contrast ratio of two colours from their relative luminance (1 to 21).
float Contrast(Color a, Color b) {
  auto lum = [](Color c) {
    auto lin = [](float v) {
      return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
  };
  const float la = lum(a), lb = lum(b);
  // Dividing the larger luminance by the smaller makes the argument order irrelevant. White on
  // black gives (1 + 0.05) / (0 + 0.05) = 21, and equal colours give 1.
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// Gives the first item drawn for the object, or null when it is not drawn. The pointer leads into
// the caller's vector, which has to outlive it.
const ui::DrawItem* Drawn(const std::vector<ui::DrawItem>& items, ObjectHandle o) {
  for (const ui::DrawItem& d : items)
    if (d.object == o) return &d;
  return nullptr;
}

class LevelListLayoutTest : public ::testing::TestWithParam<LayoutCase> {
 protected:
  void SetUp() override {
    levelmanager::share = {};
    CityLevelManager::share = {};
    RegisterSceneFiles(w.world(), PF_ASSET_DIR);
    Device().screenWidth = GetParam().width;
    Device().screenHeight = GetParam().height;
    // Build index 1 is the open-ground list; the table's other index, 3, takes the city key.
    Prefs().SetInt(GetParam().buildIndex == 1 ? "unlocklevels" : "unlocklevelsCity", 3);
    ASSERT_TRUE(w->LoadNow(GetParam().buildIndex));
    w.Frames(2);
  }
  ObjectHandle Level(int n) const {
    return scene::Find("Canvas/LevelPanel/Content/Level" + std::to_string(n));
  }
  test::TestWorld w;
};

TEST_P(LevelListLayoutTest, FitsTheScreenAndScrollsEveryRowIntoView) {
  const UiRect screen{0, 0, static_cast<float>(GetParam().width),
                      static_cast<float>(GetParam().height)};
  const UiRect view = ui::ScreenRect(scene::Find("Canvas/LevelPanel"));
  EXPECT_TRUE(Inside(view, screen));
  Scrollbar* bar = scene::FindIncludingInactive("Canvas/Scrollbar")->GetComponent<Scrollbar>();
  // The list scrolls vertically, so for all 40 rows just the horizontal extent can be checked
  // without moving the bar.
  for (int n = 1; n <= 40; ++n) {
    const UiRect r = ui::ScreenRect(Level(n));
    EXPECT_TRUE(r.x >= view.x && r.x + r.width <= view.x + view.width) << "Level" << n;
  }
  EXPECT_TRUE(Inside(ui::ScreenRect(Level(1)), view));
  bar->SetValue(1);
  w.Frame();
  EXPECT_TRUE(Inside(ui::ScreenRect(Level(40)), view)) << "the last row scrolls into view";
  const UiRect first = ui::ScreenRect(Level(1));
  // When all rows fit on a tall screen, level 1 stays in view at the end of the bar and there is
  // nothing hidden to check.
  if (!Inside(first, view)) {
    // Out of view means out of reach: not drawn over the title, not clickable.
    EXPECT_TRUE(bar->object().activeSelf()) << "a list that scrolls shows its scrollbar";
    // This holds for a row wholly past the edge; one that the edge cuts through is left out of the
    // check.
    if (first.y > view.y + view.height) {
      EXPECT_EQ(Drawn(ui::CollectDrawItems(), Level(1)), nullptr);
      EXPECT_FALSE(ui::Click(Level(1)));
    }
  }
}

TEST_P(LevelListLayoutTest, LockedOpenAndNewestButtonsAreTellable) {
  const auto items = ui::CollectDrawItems();
  const ui::DrawItem* openFace = Drawn(items, Level(1));
  const ui::DrawItem* lockedFace = Drawn(items, Level(4));
  ASSERT_TRUE(openFace && lockedFace);
  // A locked button is covered by its opaque, darker lock overlay with the lock icon on it.
  ObjectHandle lock = Level(4)->GetChild(2);
  const ui::DrawItem* overlay = Drawn(items, lock);
  ASSERT_NE(overlay, nullptr);
  EXPECT_GE(overlay->color.a, 0.99f);
  // Equal rects mean that no strip of the button's own face shows around the overlay.
  EXPECT_EQ(overlay->rect, lockedFace->rect);
  EXPECT_GT(Contrast(openFace->color, overlay->color), 3.0f) << "locked looks dimmed";
  ASSERT_NE(Drawn(items, lock->GetChild(0)), nullptr);
  EXPECT_EQ(Drawn(items, lock->GetChild(0))->sprite, "lock");
  EXPECT_EQ(Drawn(items, Level(1)->GetChild(2)), nullptr) << "an open button shows no lock";

  const ui::DrawItem* number = Drawn(items, Level(1)->GetChild(1));
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->text, "1");
  EXPECT_GE(Contrast(number->color, openFace->color), 4.5f) << "the number reads on its face";

  const ui::DrawItem* marker = Drawn(items, Level(3)->GetChild(0));
  ASSERT_NE(marker, nullptr) << "the newest level is marked";
  EXPECT_EQ(Drawn(items, Level(2)->GetChild(0)), nullptr);
  EXPECT_GE(marker->color.a, 0.99f);
  EXPECT_TRUE(Inside(marker->rect, ui::ScreenRect(scene::Find("Canvas/LevelPanel/Content"))));
}

INSTANTIATE_TEST_SUITE_P(Screens, LevelListLayoutTest, ::testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace pf
