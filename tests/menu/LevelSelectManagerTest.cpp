// The plain level list: its own unlocked count, the immediate level choice, the scroll buttons'
// routines, the back key and its sounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "MenuSoundFixture.h"
#include "MenuTestScenes.h"
#include "core/PrefKeys.h"
#include "core/SoundManager.h"
#include "menu/levelselectmanager.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/UI.h"

namespace pf {
namespace {

// A level scene's sound manager (it plays the list's click and panel sounds), then the list with
// 40 locked buttons and a scrollbar.
class SelectListFixture : public test::MenuSoundFixture {
 public:
  // `otherPrefs` writes further keys once the world's store exists, before the list starts.
  explicit SelectListFixture(int storedCount, const std::function<void()>& otherPrefs = {}) {
    // The instance is static and may still refer to the manager of an earlier test's world, so it
    // is cleared before a new one is added.
    SoundManager::instance = {};
    test::AddEmptyGameScenes(w);
    // A negative count leaves the key absent, which differs from a stored 0: an absent key becomes
    // 1 and opens level 1, while 0 stays 0 and opens nothing.
    if (storedCount >= 0) prefs::SetInt(prefs::kUnlockLevel, storedCount);
    if (otherPrefs) otherPrefs();
    effects = Source(w.Create("Effects"), "click");
    sound = w.Add<SoundManager>(w.Create("SoundManager"));
    // One source serves both sounds, so the one-shots recorded on it hold the panel sound from the
    // start of the list as well as later clicks.
    sound->totalaudiosourses = {RefTo(effects)};
    sound->buttonsound = "click";
    sound->panelsound = "panel";
    // The sound manager gets its first frame before the list exists, so it is ready when the list
    // plays its panel sound on starting.
    w.Frame();

    ObjectHandle canvas = w.Create("Canvas");
    scrollbar = w.Add<Scrollbar>(w.Create("Scrollbar", canvas));
    for (int k = 0; k < 40; ++k) {
      ObjectHandle b = w.Create("Level" + std::to_string(k + 1), canvas);
      w.Add<Button>(b)->SetEnabled(false);
      w.Add<Image>(w.Create("Marker", b))->SetEnabled(false);
      w.Create("Label", b);
      w.Create("Lock", b);
      buttons.push_back(b);
    }
    ObjectHandle o = w.Create("LevelSelect");
    // The object stays inactive while its fields are set, so the list does not start without its
    // buttons.
    o->SetActive(false);
    list = w.Add<levelselectmanager>(o);
    list->levels = buttons;
    list->levelscrollbar = RefTo(scrollbar);
    o->SetActive(true);
    w.Frame();
  }
  bool Enabled(int k) const { return buttons[k]->GetComponent<Button>()->enabled(); }
  bool Marked(int k) const { return buttons[k]->GetChild(0)->GetComponent<Image>()->enabled(); }
  bool Locked(int k) const { return buttons[k]->GetChild(2)->activeSelf(); }

  AudioSource* effects = nullptr;
  SoundManager* sound = nullptr;
  Scrollbar* scrollbar = nullptr;
  std::vector<ObjectHandle> buttons;
  levelselectmanager* list = nullptr;
};

struct SelectRefreshCase {
  const char* name;
  int stored;  // -1: absent
  bool groundCompleted;
  int open;  // levels open from the start of the list, the last one marked
};

class LevelSelectRefreshTest : public ::testing::TestWithParam<SelectRefreshCase> {};

// The count under this list's own key alone decides the result. Unlike the environment lists, 16
// levels leave the scrollbar at 0, and a completed open ground does not open level 40 when 39 are
// stored.
TEST_P(LevelSelectRefreshTest, OpensItsOwnCountWithoutScrollOrCompletionSteps) {
  const SelectRefreshCase& c = GetParam();
  SelectListFixture f(c.stored, [&] {
    if (c.groundCompleted) prefs::SetInt(prefs::kGameGround, 1);
  });
  EXPECT_EQ(prefs::GetInt(prefs::kUnlockLevel), c.stored < 0 ? 1 : c.stored);
  EXPECT_EQ(f.list->currentlevel, c.open);
  for (int k = 0; k < 40; ++k) {
    EXPECT_EQ(f.Enabled(k), k < c.open) << "level " << k + 1;
    EXPECT_EQ(f.Locked(k), k >= c.open) << "level " << k + 1;
    // With no open level the right side is -1, which no index equals, so no marker is expected.
    EXPECT_EQ(f.Marked(k), k == c.open - 1) << "level " << k + 1;
  }
  EXPECT_EQ(f.scrollbar->value(), 0.0f) << "no jump to the later levels";
  EXPECT_EQ(f.OneShots(*f.effects), std::vector<std::string>{"panel"});
}

INSTANTIATE_TEST_SUITE_P(Counts, LevelSelectRefreshTest,
                         ::testing::Values(SelectRefreshCase{"FreshInstall", -1, false, 1},
                                           SelectRefreshCase{"StoredZero", 0, false, 0},
                                           SelectRefreshCase{"Three", 3, false, 3},
                                           SelectRefreshCase{"SixteenStaysAtTheTop", 16, false, 16},
                                           SelectRefreshCase{"GroundCompletionIsNotRead", 39, true,
                                                             39},
                                           SelectRefreshCase{"FortyAllOpen", 40, false, 40}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(LevelSelectTest, EnvironmentCountsDoNotOpenThisList) {
  // No count of its own is stored, so the list falls back to 1 level even though the open-ground
  // key says 12.
  SelectListFixture f(-1, [] { prefs::SetInt(prefs::kUnlockLevels, 12); });
  EXPECT_TRUE(f.Enabled(0));
  EXPECT_FALSE(f.Enabled(1));
}

TEST(LevelSelectTest, LevelChoiceOpensTheGroundSceneAtOnce) {
  SelectListFixture f(5);
  f.list->SelectLevel(4);
  EXPECT_EQ(f.list->levelindexvalue, 4);
  EXPECT_EQ(prefs::GetInt(prefs::kCurrentLevel), 4);
  EXPECT_FALSE(prefs::HasKey(prefs::kCurrentLevelCity));
  const std::vector<std::string> sounds = f.OneShots(*f.effects);
  // The click is searched for and not compared as the whole list, because the panel sound from the
  // start may be recorded on the same source.
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "click"), sounds.end());
  f.w.Frame();
  EXPECT_EQ(scene::ActiveSceneIndex(), scenes::kOpenGroundLevel);
  EXPECT_EQ(scene::ActiveSceneName(), "moving targets");
}

TEST(LevelSelectTest, WorksWithoutASoundManager) {
  test::TestWorld w;
  test::AddEmptyGameScenes(w);
  SoundManager::instance = {};
  // This list has no buttons, no scrollbar and no sound manager, yet the choice still has to store
  // the level and open the scene.
  auto* list = w.Add<levelselectmanager>(w.Create("LevelSelect"));
  w.Frame();
  list->SelectLevel(2);
  list->ScrollIncrement();  // no scrollbar: the routine ends at once
  w.Frame();
  EXPECT_EQ(scene::ActiveSceneIndex(), scenes::kOpenGroundLevel);
  EXPECT_EQ(prefs::GetInt(prefs::kCurrentLevel), 2);
}

TEST(LevelSelectTest, BackKeyLeavesAtOnceAndEveryFrameLogsTheObject) {
  SelectListFixture f(1);
  EXPECT_TRUE(log::Contains("****GO:LevelSelect"));
  test::PressBack(f.w);
  f.w.Frame();
  EXPECT_EQ(scene::ActiveSceneIndex(), scenes::kMainMenu);
}

// The scroll buttons: each tap starts a routine stepping frame time × 0.3 until its end.
TEST(LevelSelectScrollTest, TapsAddUpAndStopAtTheEnds) {
  SelectListFixture f(1);
  const float step = static_cast<float>(test::TestWorld::kFrame) * 0.3f;
  f.list->ScrollIncrement();  // the first step runs with the tap
  const float afterTap = f.scrollbar->value();
  // The tap's own step uses the delta of the frame already in progress, while the later steps use
  // the fixed test frame. That is why the two are added separately here and below.
  EXPECT_NEAR(afterTap, Time::deltaTime() * 0.3f, 1e-6f);
  f.w.Frames(10);
  EXPECT_NEAR(f.scrollbar->value(), afterTap + 10 * step, 1e-4f);

  const float before = f.scrollbar->value();
  f.list->ScrollIncrement();  // a second tap: two routines step together
  f.w.Frames(10);
  // Over these 10 frames the first routine adds 10 steps and the second another 10, plus the one
  // step taken with the tap itself.
  EXPECT_NEAR(f.scrollbar->value() - before, Time::deltaTime() * 0.3f + 20 * step, 1e-4f);

  // At 0.3 per second one routine crosses the whole bar in about 3.3 seconds, so 6 seconds are
  // enough to reach the end from anywhere.
  f.w.Seconds(6.0);
  EXPECT_EQ(f.scrollbar->value(), 1.0f);
  f.list->ScrollDecrement();
  f.w.Frames(5);
  const float down = f.scrollbar->value();
  // One tap down gives one immediate step and five more. Had the two earlier routines survived,
  // they would push up twice as fast as this one pulls down.
  EXPECT_NEAR(down, 1.0f - Time::deltaTime() * 0.3f - 5 * step, 1e-4f)
      << "the increment routines ended at the top and no longer push up";

  f.w.Seconds(6.0);
  EXPECT_EQ(f.scrollbar->value(), 0.0f);
  // The middle of the bar shows a leftover routine in either direction; at 0 or 1 the end stop
  // could hide one.
  f.scrollbar->SetValue(0.5f);
  f.w.Frames(3);
  EXPECT_EQ(f.scrollbar->value(), 0.5f) << "every routine has ended";
}

}  // namespace
}  // namespace pf
