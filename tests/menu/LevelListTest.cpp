// The level lists: the refresh from the stored counts, the loading bar and the scene it chooses,
// the back key, and what the list leaves behind for the level scenes.
#include <gtest/gtest.h>

#include "MenuTestScenes.h"
#include "core/PrefKeys.h"
#include "menu/CityLevelManager.h"
#include "menu/levelmanager.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/UI.h"

namespace pf {
namespace {

// One list scene as the game's scenes lay it out: 40 locked buttons (button off, marker off, lock
// shown), a scrollbar, a loading panel with its bar.
struct ListFixture {
  // Builds the scene in code and wires the list by hand. The list's object stays inactive until
  // its references are set, so the component comes to life with its buttons, bar and panel in
  // place. Stored counts have to be written before the fixture is made, or the refresh does not
  // see them.
  explicit ListFixture(test::TestWorld& w, bool city) {
    ObjectHandle canvas = w.Create("Canvas");
    ObjectHandle bar = w.Create("Scrollbar", canvas);
    scrollbar = w.Add<Scrollbar>(bar);
    panel = w.Create("LoadingPanel", canvas);
    panel->SetActive(false);
    ObjectHandle fillObject = w.Create("Fill", panel);
    fill = w.Add<Image>(fillObject);
    fill->fillAmount = 0.0f;
    for (int k = 0; k < 40; ++k) {
      ObjectHandle b = w.Create("Level" + std::to_string(k + 1), canvas);
      w.Add<Button>(b)->SetEnabled(false);
      // The order of creation fixes the child indices: marker 0, label 1, lock 2. Marked and
      // Locked below read children 0 and 2.
      w.Add<Image>(w.Create("Marker", b))->SetEnabled(false);
      w.Create("Label", b);
      w.Create("Lock", b);
      buttons.push_back(b);
    }
    ObjectHandle o = w.Create(city ? "CityLevelManager" : "levelmanager");
    o->SetActive(false);
    // Both branches are cast to the common base because the conditional operator cannot find a
    // shared type for two different derived pointers by itself.
    list = city ? static_cast<LevelListBase*>(w.Add<CityLevelManager>(o))
                : static_cast<LevelListBase*>(w.Add<levelmanager>(o));
    list->levels = buttons;
    list->levelScrollbar = RefTo(scrollbar);
    list->loadfillArea = RefTo(fill);
    list->loadingPanel = panel;
    o->SetActive(true);
  }
  // These three helpers take a zero-based index, while level names and stored counts start at 1:
  // level 16 is index 15.
  bool Enabled(int k) const { return buttons[k]->GetComponent<Button>()->enabled(); }
  bool Marked(int k) const { return buttons[k]->GetChild(0)->GetComponent<Image>()->enabled(); }
  bool Locked(int k) const { return buttons[k]->GetChild(2)->activeSelf(); }

  std::vector<ObjectHandle> buttons;
  Scrollbar* scrollbar = nullptr;
  Image* fill = nullptr;
  ObjectHandle panel;
  LevelListBase* list = nullptr;
};

struct RefreshCase {
  const char* name;
  bool city;
  int unlocked;
  bool completed;
  int newest;  // 1-based level that carries the marker, 0 for none
  float scroll;
};

class LevelListRefreshTest : public ::testing::TestWithParam<RefreshCase> {};

// Writes the count and the completion flag under the keys of the environment in question, lets the
// list refresh for one frame, then compares all 40 buttons with the expected state.
TEST_P(LevelListRefreshTest, ButtonsMarkerAndScroll) {
  const RefreshCase& c = GetParam();
  test::TestWorld w;
  const prefs::Environment env =
      c.city ? prefs::Environment::kCity : prefs::Environment::kOpenGround;
  prefs::SetInt(prefs::kUnlockLevelsPair.For(env), c.unlocked);
  prefs::SetInt(prefs::kCompletedPair.For(env), c.completed ? 1 : 0);
  ListFixture f(w, c.city);
  w.Frame();

  EXPECT_EQ(f.list->currentlevel, c.unlocked);
  for (int k = 0; k < 40; ++k) {
    // Completion opens the last level whatever the count is. With 15 unlocked and the flag set,
    // indices 0 to 14 and 39 are open and 15 to 38 stay locked.
    const bool open = k < c.unlocked || (c.completed && k == 39);
    EXPECT_EQ(f.Enabled(k), open) << "level " << k + 1;
    EXPECT_EQ(f.Locked(k), !open) << "level " << k + 1;
    // A newest value of 0 matches no button, since k + 1 starts at 1. That is how the rows with 40
    // levels and the completion flag say that the marker is gone.
    EXPECT_EQ(f.Marked(k), k + 1 == c.newest) << "level " << k + 1;
  }
  EXPECT_FLOAT_EQ(f.scrollbar->value(), c.scroll);
}

// The pairs 15 and 16 bracket the point where the list starts further down: 15 leaves the
// scrollbar at 0 and 16 puts it at 0.54. The flag does not change the scroll value.
INSTANTIATE_TEST_SUITE_P(
    Counts, LevelListRefreshTest,
    ::testing::Values(RefreshCase{"Ground0", false, 0, false, 0, 0.0f},
                      RefreshCase{"Ground1", false, 1, false, 1, 0.0f},
                      RefreshCase{"Ground15", false, 15, false, 15, 0.0f},
                      RefreshCase{"Ground16", false, 16, false, 16, 0.54f},
                      RefreshCase{"Ground40", false, 40, false, 40, 0.54f},
                      RefreshCase{"Ground0Completed", false, 0, true, 0, 0.0f},
                      RefreshCase{"Ground1Completed", false, 1, true, 1, 0.0f},
                      RefreshCase{"Ground15Completed", false, 15, true, 15, 0.0f},
                      RefreshCase{"Ground16Completed", false, 16, true, 16, 0.54f},
                      RefreshCase{"Ground40Completed", false, 40, true, 0, 0.54f},
                      RefreshCase{"City1", true, 1, false, 1, 0.0f},
                      RefreshCase{"City16", true, 16, false, 16, 0.54f},
                      RefreshCase{"City40", true, 40, false, 40, 0.54f},
                      RefreshCase{"City40Completed", true, 40, true, 0, 0.54f}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(LevelListDefaultsTest, FreshInstallWritesOwnKeysOnly) {
  for (bool city : {false, true}) {
    // Each pass needs its own world with an empty store. The city pass expects the open-ground key
    // to be absent, although the pass before it has just made the open-ground list write that key.
    test::TestWorld w;
    ListFixture f(w, city);
    w.Frame();
    const auto own = city ? prefs::Environment::kCity : prefs::Environment::kOpenGround;
    const auto other = city ? prefs::Environment::kOpenGround : prefs::Environment::kCity;
    EXPECT_EQ(prefs::GetInt(prefs::kUnlockLevelsPair.For(own)), 1);
    EXPECT_TRUE(prefs::HasKey(prefs::kCompletedPair.For(own)));
    EXPECT_EQ(prefs::GetInt(prefs::kCompletedPair.For(own)), 0);
    EXPECT_FALSE(prefs::HasKey(prefs::kUnlockLevelsPair.For(other)));
    EXPECT_TRUE(f.Enabled(0) && f.Marked(0) && !f.Locked(0));
    EXPECT_FALSE(f.Enabled(1));
  }
}

// The marker on level 40 is the evidence: a completed city with 40 levels shows no marker, so
// seeing one proves that the open-ground flag was not taken for the city's.
TEST(LevelListDefaultsTest, CompletionOfOneEnvironmentLeavesTheOtherListAlone) {
  test::TestWorld w;
  prefs::SetInt(prefs::kGameGround, 1);
  prefs::SetInt(prefs::kUnlockLevelsCity, 40);
  ListFixture f(w, true);
  w.Frame();
  EXPECT_TRUE(f.Marked(39));
}

// Loading: the frames the bar takes, the scene it opens and the back key meanwhile.
class LevelListLoadingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The shares are static and would carry over from an earlier test.
    // CityChoiceOutlivesTheListScene reads their exists flags, so they have to start out cleared.
    levelmanager::share = {};
    CityLevelManager::share = {};
    test::AddEmptyGameScenes(w);
    ASSERT_TRUE(w->LoadNow(scenes::kOpenGroundList));
  }
  // The frame lets the list start before the caller uses it. A second call destroys the previous
  // fixture, so a reference from an earlier call must not be used after it.
  ListFixture& Make(bool city) {
    fixture = std::make_unique<ListFixture>(w, city);
    w.Frame();
    return *fixture;
  }
  void PressBack() { test::PressBack(w); }
  test::TestWorld w;
  std::unique_ptr<ListFixture> fixture;
};

TEST_F(LevelListLoadingTest, BarFillsIn501StepsThenTheLevelSceneLoads) {
  prefs::SetInt(prefs::kOpenGround, 1);
  ListFixture& f = Make(false);
  f.list->levelselct(3);
  // The first step runs with the click; 499 frames later the bar is still short of full.
  EXPECT_TRUE(f.list->loading);
  EXPECT_TRUE(f.panel->activeSelf());
  EXPECT_EQ(prefs::GetInt(prefs::kCurrentLevel), 3);
  EXPECT_TRUE(log::Contains("CurrentLevel3"));
  EXPECT_TRUE(log::Contains("CurrentLevel------3"));
  // One step with the click and 499 frames make 500 steps, which leave the bar just short of 1.
  // The next frame takes step 501 and opens the scene.
  w.Frames(499);
  EXPECT_EQ(scene::ActiveSceneIndex(), scenes::kOpenGroundList);
  EXPECT_LT(f.fill->fillAmount, 1.0f);
  w.Frame();  // step 501
  EXPECT_EQ(scene::ActiveSceneIndex(), scenes::kOpenGroundLevel);
  EXPECT_TRUE(log::Contains("LoadingCompleted...."));
  EXPECT_TRUE(log::Contains("Ground---------------"));
  EXPECT_EQ(prefs::GetInt(prefs::kModernCity), 0);
}

struct SceneCase {
  const char* name;
  bool cityList;
  int openGround, modernCity;  // flags stored before the choice, -1 absent
  int level;
  int scene;
  std::vector<const char*> logs;
};

// The parameter comes in through WithParamInterface because LevelListLoadingTest already derives
// from Test; TestWithParam would bring in a second Test base.
class LevelSceneChoiceTest : public LevelListLoadingTest,
                             public ::testing::WithParamInterface<SceneCase> {};

TEST_P(LevelSceneChoiceTest, SceneFromTheEnvironmentFlags) {
  const SceneCase& c = GetParam();
  if (c.openGround >= 0) prefs::SetInt(prefs::kOpenGround, c.openGround);
  if (c.modernCity >= 0) prefs::SetInt(prefs::kModernCity, c.modernCity);
  ListFixture& f = Make(c.cityList);
  // The speed has to be set before the choice, because the first step already runs inside
  // levelselct.
  f.list->loadingSpeed = 500.0f;  // one step fills the bar
  f.list->levelselct(c.level);
  w.Frame();
  EXPECT_EQ(scene::ActiveSceneIndex(), c.scene);
  for (const char* line : c.logs) EXPECT_TRUE(log::Contains(line)) << line;
  // Whatever was stored before, the choice leaves exactly one flag set. BothFlagsCityWins starts
  // with 1 and 1 and ends with the city at 1 and the open ground at 0.
  const bool city = c.scene != scenes::kOpenGroundLevel;
  EXPECT_EQ(prefs::GetInt(prefs::kModernCity), city ? 1 : 0);
  EXPECT_EQ(prefs::GetInt(prefs::kOpenGround), city ? 0 : 1);
}

// Levels 5 and 6 mark the change from day to night in the city: the rows with levels 2 and 5
// expect the day scene, those with 6 and 9 the night scene.
INSTANTIATE_TEST_SUITE_P(
    Flags, LevelSceneChoiceTest,
    ::testing::Values(
        SceneCase{
            "CityLevel5ByDay", true, 0, 1, 5, scenes::kCityDayLevel, {"DayMode...", "City------"}},
        SceneCase{"CityLevel6ByNight",
                  true,
                  0,
                  1,
                  6,
                  scenes::kCityNightLevel,
                  {"NightMode...", "City------"}},
        SceneCase{
            "GroundLevel", false, 1, 0, 6, scenes::kOpenGroundLevel, {"Ground---------------"}},
        // The flags decide, not the list.
        SceneCase{"CityFlagInGroundList", false, 0, 1, 2, scenes::kCityDayLevel, {"DayMode..."}},
        SceneCase{"BothFlagsCityWins", false, 1, 1, 9, scenes::kCityNightLevel, {"NightMode..."}},
        // Neither flag: the list enters its own environment instead of waiting forever.
        SceneCase{"NoFlagGroundList",
                  false,
                  -1,
                  -1,
                  4,
                  scenes::kOpenGroundLevel,
                  {"No environment chosen, entering the open ground", "Ground---------------"}},
        SceneCase{"NoFlagCityListDay",
                  true,
                  0,
                  0,
                  5,
                  scenes::kCityDayLevel,
                  {"No environment chosen, entering the city", "DayMode..."}},
        SceneCase{"NoFlagCityListNight",
                  true,
                  -1,
                  -1,
                  6,
                  scenes::kCityNightLevel,
                  {"No environment chosen, entering the city", "NightMode..."}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(LevelListLoadingTest, BackKeyLeavesWhileBrowsingOnly) {
  prefs::SetInt(prefs::kOpenGround, 1);
  ListFixture& f = Make(false);
  // At the default speed the bar needs 501 steps, so the key press arrives while the list is still
  // loading.
  f.list->levelselct(1);
  PressBack();
  EXPECT_EQ(scene::ActiveSceneIndex(), scenes::kOpenGroundList) << "ignored while loading";

  // The first list is still busy loading, so the second half starts again with a reloaded scene
  // and an idle list.
  ASSERT_TRUE(w->LoadNow(scenes::kOpenGroundList));
  Make(false);
  PressBack();
  EXPECT_EQ(scene::ActiveSceneIndex(), scenes::kMainMenu);
}

TEST_F(LevelListLoadingTest, CityChoiceOutlivesTheListScene) {
  prefs::SetInt(prefs::kModernCity, 1);
  prefs::SetInt(prefs::kUnlockLevelsCity, 12);
  ListFixture& f = Make(true);
  f.list->loadingSpeed = 500.0f;
  f.list->levelselct(7);
  w.Frames(2);
  ASSERT_EQ(scene::ActiveSceneIndex(), scenes::kCityNightLevel);
  // The list's scene has been replaced by now, so the chosen level and the unlocked count are read
  // from the static share and not from the component.
  EXPECT_TRUE(CityLevelManager::share.exists);
  EXPECT_EQ(CityLevelManager::share.levelindexvalue, 7);
  EXPECT_EQ(CityLevelManager::share.currentlevel, 12);
  EXPECT_FALSE(levelmanager::share.exists) << "the open-ground list never ran";
}

}  // namespace
}  // namespace pf
