// The timed-loading menu screen and the board material switch.
#include <gtest/gtest.h>

#include "MenuTestScenes.h"
#include "core/PrefKeys.h"
#include "menu/MaterialChecker.h"
#include "menu/UiGamaManager.h"
#include "platform/Log.h"
#include "platform/Render.h"

namespace pf {
namespace {

// The menu screen and a game board are built from bare objects, and the tests check which panels
// show, which preference changes and which scene is active. GamaScreen wires a UiGamaManager to
// its five objects, activates it and runs one frame, so start-up is over when the constructor
// returns. The fixture loads an empty main menu first, with empty scenes behind the other indices,
// so a requested switch shows as a new active index. The board test needs no scenes and makes a
// new world per case.
struct GamaScreen {
  explicit GamaScreen(test::TestWorld& w) {
    particles = w.Create("WaterFlow");
    update = w.Create("UpdatePanel");
    update->SetActive(false);
    levels = w.Create("LevelPanel");
    loading = w.Create("LoadingPanel");
    loading->SetActive(false);
    exit = w.Create("ExitPanel");
    exit->SetActive(false);
    ObjectHandle o = w.Create("UiGamaManager");
    o->SetActive(false);
    screen = w.Add<UiGamaManager>(o);
    screen->waterFlowParticles = particles;
    screen->updatePanel = update;
    screen->levelPanel = levels;
    screen->loadingPanel = loading;
    screen->exitPanel = exit;
    o->SetActive(true);
    w.Frame();
  }
  ObjectHandle particles, update, levels, loading, exit;
  UiGamaManager* screen = nullptr;
};

class UiGamaManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::AddEmptyGameScenes(w);
    ASSERT_TRUE(w->LoadNow(scenes::kMainMenu));
  }
  test::TestWorld w;
};

TEST_F(UiGamaManagerTest, ReturnHomeKeyShowsTheUpdatePanelOnce) {
  GamaScreen first(w);
  EXPECT_TRUE(log::Contains("Initializing the Return Home Key"));
  EXPECT_EQ(prefs::GetInt(prefs::kRHome), 0);
  EXPECT_FALSE(first.update->activeSelf());
  EXPECT_EQ(UiGamaManager::instance.get(), first.screen);

  // A stored 1 makes the next screen show its update panel. The captured log is cleared so the
  // first screen's message cannot be found again.
  prefs::SetInt(prefs::kRHome, 1);
  log::ClearCaptured();
  GamaScreen second(w);
  EXPECT_FALSE(log::Contains("Initializing the Return Home Key"));
  EXPECT_TRUE(second.update->activeSelf());
  EXPECT_FALSE(second.particles->activeSelf());
  EXPECT_EQ(prefs::GetInt(prefs::kRHome), 0);
}

TEST_F(UiGamaManagerTest, LevelButtonShowsLoadingForSixGameSeconds) {
  GamaScreen s(w);
  s.screen->levelButtonClicked(12);
  EXPECT_FALSE(s.levels->activeSelf());
  EXPECT_TRUE(s.loading->activeSelf());
  // 5.9 s and then 0.2 s more bracket the six-second wait: still the menu at 5.9, the list by 6.1.
  w.Seconds(5.9);
  EXPECT_EQ(scene::ActiveSceneIndex(), scenes::kMainMenu);
  w.Seconds(0.2);
  EXPECT_EQ(scene::ActiveSceneIndex(), scenes::kOpenGroundList);
}

TEST_F(UiGamaManagerTest, BackKeyTogglesTheExitPanel) {
  GamaScreen s(w);
  test::PressBack(w);
  EXPECT_TRUE(s.exit->activeSelf());
  // The first call left its key-up posted, so it precedes this key-down and the second press
  // counts as new.
  test::PressBack(w);
  EXPECT_FALSE(s.exit->activeSelf());
}

TEST(MaterialCheckerTest, OpenGroundBoardsTakeTheBlackBoard) {
  for (int openGround : {0, 1}) {
    test::TestWorld w;
    prefs::SetInt(prefs::kOpenGround, openGround);
    ObjectHandle board = w.Create("Board");
    board->SetActive(false);
    auto* renderer = w.Add<MeshRenderer>(board);
    renderer->color = Color{1, 0, 0, 1};
    w.Add<MaterialChecker>(board)->BlackBoard = "BlackBoardTest";
    render::DefineMaterial(Material{"BlackBoardTest", Color{0, 0, 0, 1}, "", Color{0, 0, 0, 1}});
    // The preference and the material must both exist before activation, when the checker joins
    // the running world. With 0 the board keeps its red, with 1 it turns black.
    board->SetActive(true);
    const Color expected = openGround ? Color{0, 0, 0, 1} : Color{1, 0, 0, 1};
    EXPECT_EQ(renderer->GetMaterial().color, expected) << "OpenGround " << openGround;
  }
}

}  // namespace
}  // namespace pf
