// Level end: the game-over test after each shot, unlocking and completion, the rate-us offer, coin
// payment, hiding hit boards, and the way back to the level list.
#include "LevelSceneFixture.h"

namespace pf::test {
namespace {

// Plays shots through the fixture's level scene and checks what the end of a level changes on
// screen and in the stored preferences. Shot() scores first and then spends a bullet, and the
// spending runs CheckGameOver(), so a score counts in the check of its own shot. Some tests call
// clearLevel() directly instead of shooting up to the target. Preferences last for a whole test
// while Enter() rebuilds the scene, so loops over rows reset the stored values they depend on.
TEST_F(LevelSceneTest, WinIsTestedBeforeLoss) {
  EnterOpenGround(5, 5);  // 3 bullets, target 22
  Shot("board10");
  Shot("board4");
  EXPECT_FALSE(s.manager->levelcompleted);
  EXPECT_FALSE(Shown(s.screens->timegameover));
  EXPECT_TRUE(log::Contains("tis is check game over ............  .1"));
  Shot("heart8");  // 22 with the last bullet
  EXPECT_TRUE(s.manager->levelcompleted);
  EXPECT_TRUE(Shown(s.screens->doubleCoinsPanel));
  EXPECT_FALSE(Shown(s.screens->timegameover));
  EXPECT_EQ(Label(s.manager->gamelevel), "Level-5");
}

// Hit() scores without spending a bullet, so two bullets remain after the one real shot and the
// score is 10 + 5 + 6 = 21. The check is then called by hand and must open neither the win nor the
// loss screen.
TEST_F(LevelSceneTest, BelowTargetWithBulletsLeftGoesOn) {
  EnterOpenGround(5, 5);
  Shot("board10");
  Hit("heart5");
  Hit("heart6");  // 21 of 22
  s.manager->CheckGameOver();
  EXPECT_FALSE(s.manager->levelcompleted);
  EXPECT_FALSE(Shown(s.screens->timegameover));
  EXPECT_FALSE(Shown(s.screens->doubleCoinsPanel));
}

TEST_F(LevelSceneTest, LossOpensTheFailureScreen) {
  EnterOpenGround(5, 5);
  Shot("board10");
  Shot("");
  Shot("board3");
  EXPECT_TRUE(log::Contains("............ continuePanel active true ."));
  EXPECT_TRUE(Shown(s.screens->timegameover));
  EXPECT_EQ(Label(s.screens->levelfailedscore), "13");
  EXPECT_TRUE(s.screens->gameOver);
  EXPECT_FALSE(Shown(s.screens->gun));
}

struct UnlockRow {
  const char* name;
  int buildIndex;
  int level;
  int unlocked;
  int unlockedAfter;
  int completedGround;
  int completedCity;
};

// Winning the newest level unlocks the next one, 7 giving 8, while a replay of 3 with 8 unlocked
// leaves 8. Level 40 is the last, so its win keeps the count at 40 and sets the completion flag of
// its own environment instead.
TEST_F(LevelSceneTest, UnlockingAndCompletion) {
  const UnlockRow rows[] = {
      {"newest open-ground level", 2, 7, 7, 8, 0, 0},
      {"replayed open-ground level", 2, 3, 8, 8, 0, 0},
      {"newest city level", 4, 3, 3, 4, 0, 0},
      {"open-ground 40 as the newest", 2, 40, 40, 40, 1, 0},
      {"city night 40 as the newest", 5, 40, 40, 40, 0, 1},
  };
  for (const UnlockRow& r : rows) {
    SCOPED_TRACE(r.name);
    // The flags live in the preferences and would carry over from an earlier row, so each row
    // starts with both at 0.
    for (const auto* k : {&prefs::kGameGround, &prefs::kGameCity}) prefs::SetInt(*k, 0);
    Enter(r.buildIndex, r.level, r.unlocked);
    s.score->clearLevel();
    const auto& unlockKey =
        r.buildIndex == scenes::kOpenGroundLevel ? prefs::kUnlockLevels : prefs::kUnlockLevelsCity;
    EXPECT_EQ(Int(unlockKey), r.unlockedAfter);
    EXPECT_EQ(Int(prefs::kGameGround), r.completedGround);
    EXPECT_EQ(Int(prefs::kGameCity), r.completedCity);
  }
}

struct RateRow {
  const char* name;
  int level;
  int unlocked;
  int previousStatus;  // "status" left by the previous level start
  int rated;           // "RateUsRingsSet", -1 absent
  int remote;          // "RateUsRemoteConfig", -1 absent
  bool panelStartsShown;
  bool shownAfter;
};

// Winning level 10 as the newest opens the panel if the remote value is 1, the player has not
// rated and the previous start was no replay. If the remote value or the rating rules it out, a
// panel already open is closed; a replayed level leaves the panel as it was.
TEST_F(LevelSceneTest, RateUsOffer) {
  const RateRow rows[] = {
      {"milestone, remote on", 10, 10, 0, -1, 1, false, true},
      {"milestone, remote off", 10, 10, 0, -1, 0, true, false},
      {"milestone, remote absent", 10, 10, 0, -1, -1, true, false},
      {"already rated", 10, 10, 0, 1, 1, true, false},
      {"not a milestone", 9, 9, 0, -1, 1, false, false},
      {"previous start was a replay", 10, 10, 1, -1, 1, false, false},
      {"replay: panel untouched", 10, 12, 0, -1, 1, true, true},
  };
  for (const RateRow& r : rows) {
    SCOPED_TRACE(r.name);
    // Must be stored before the level is entered, because the offer depends on the status left by
    // the start before this one.
    prefs::SetInt(prefs::kStatus, r.previousStatus);
    // Deleting instead of writing 0 keeps an absent key distinct from a stored 0; a row value of
    // -1 then leaves it absent.
    Prefs().DeleteKey(prefs::kRateUsRingsSet.name);
    Prefs().DeleteKey(prefs::kRateUsRemoteConfig.name);
    if (r.rated >= 0) prefs::SetInt(prefs::kRateUsRingsSet, r.rated);
    if (r.remote >= 0) prefs::SetInt(prefs::kRateUsRemoteConfig, r.remote);
    // The every-frame guard would hide a rated player's panel anyway; set it just before the win.
    EnterOpenGround(r.level, r.unlocked);
    if (r.panelStartsShown) s.manager->RatePanel->SetActive(true);
    s.score->clearLevel();
    EXPECT_EQ(Shown(s.manager->RatePanel), r.shownAfter);
  }
}

TEST_F(LevelSceneTest, RatedDuringTheLevelHidesThePanelNextFrame) {
  EnterOpenGround(10, 10);
  prefs::SetInt(prefs::kRateUsRemoteConfig, 1);
  s.score->clearLevel();
  ASSERT_TRUE(Shown(s.manager->RatePanel));
  prefs::SetInt(prefs::kRateUsRingsSet, 1);
  w.Frame();
  EXPECT_FALSE(Shown(s.manager->RatePanel));
}

TEST_F(LevelSceneTest, RatePanelCloseButtons) {
  EnterOpenGround(10, 10);
  s.manager->RatePanel->SetActive(true);
  s.manager->onratepanelclose();
  EXPECT_FALSE(Shown(s.manager->RatePanel));
  EXPECT_TRUE(s.manager->rate);
  s.manager->RatePanel->SetActive(true);
  s.manager->RateButtonClose();
  EXPECT_FALSE(Shown(s.manager->RatePanel));
  EXPECT_FALSE(s.manager->rate);
}

TEST_F(LevelSceneTest, CoinPaymentSingleAndDouble) {
  const struct {
    const char* name;
    bool doubled;
    int earned;
  } rows[] = {{"collected", false, 30}, {"doubled", true, 60}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    prefs::SetInt(prefs::kCoins, 500);
    // Cleared before the level loads, so a flush during loading or play would add an entry and
    // fail the comparison with exactly one saved balance below.
    prefs_->savedCoins.clear();
    EnterOpenGround(20, 25);             // target 30
    prefs::SetInt(prefs::kCoins, 9999);  // the balance read at creation is what counts
    Shot("board10");
    Shot("board10");
    Shot("board10");
    ASSERT_TRUE(Shown(s.screens->doubleCoinsPanel));
    EXPECT_EQ(Label(s.coins->earned[0]), "30");
    EXPECT_EQ(Label(s.coins->earned[1]), "30");
    EXPECT_EQ(Label(s.coins->earned[2]), "60");
    if (r.doubled) {
      s.coins->DoubleSuccess();
    } else {
      s.coins->CollectCoins();
    }
    EXPECT_EQ(Int(prefs::kCoins), 500 + r.earned);
    EXPECT_EQ(prefs_->savedCoins, std::vector<int>{500 + r.earned}) << "saved right after";
    EXPECT_EQ(Label(s.manager->earnedCoins), std::to_string(r.earned));
    EXPECT_FALSE(Shown(s.screens->doubleCoinsPanel));
    EXPECT_TRUE(Shown(s.screens->gameOverPanel));
  }
}

TEST_F(LevelSceneTest, HitBoardHiddenOneGameSecondLater) {
  const struct {
    const char* name;
    int level;
    bool hidden;
  } rows[] = {{"destroy level", 12, true}, {"other level", 11, false}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    EnterOpenGround(r.level, 40);
    ObjectHandle board = s.groups[static_cast<size_t>(r.level - 1)]->GetChild(0);
    Hit("board10", board);
    w.Seconds(0.5);
    Time::SetTimeScale(0.0f);  // paused: the wait stands still
    w.Seconds(3.0);
    EXPECT_TRUE(Shown(board));
    Time::SetTimeScale(1.0f);
    // Only game time counts: 0.5 s before the pause plus 0.4 s now makes 0.9 s, so the board must
    // still stand, and the 0.2 s that follow take it past one second.
    w.Seconds(0.4);
    EXPECT_TRUE(Shown(board));
    w.Seconds(0.2);
    EXPECT_EQ(Shown(board), !r.hidden);
  }
}

TEST_F(LevelSceneTest, HideRoutineHidesTheBoardHitLast) {
  EnterOpenGround(12, 40);
  ObjectHandle first = s.groups[11]->GetChild(0);
  ObjectHandle second = s.groups[11]->GetChild(1);
  Hit("board10", first);
  w.Seconds(0.5);
  // Swaps the board halfway through the wait. The routine reads parentobject when the wait ends,
  // not when it starts, so the second board goes and the first stays.
  s.preset->parentobject = second;
  w.Seconds(0.6);
  EXPECT_TRUE(Shown(first));
  EXPECT_FALSE(Shown(second));
  s.preset->hit = false;
  s.manager->GameStatus();  // no scored hit: nothing starts
  s.preset->parentobject = first;
  w.Seconds(1.2);
  EXPECT_TRUE(Shown(first));
  s.manager->DestroyBoard();  // starts without any test
  w.Seconds(1.2);
  EXPECT_FALSE(Shown(first));
}

// Both rounds play an open-ground level, so the list reached follows the stored city choice and
// not the scene being left.
TEST_F(LevelSceneTest, NextButtonLeadsToTheChosenList) {
  for (int city : {0, 1}) {
    SCOPED_TRACE(city);
    prefs::SetInt(prefs::kModernCity, city);
    EnterOpenGround(1);
    s.manager->nextbuttonclick();
    w.Frame();
    EXPECT_EQ(w->activeSceneIndex(), city ? scenes::kCityList : scenes::kOpenGroundList);
  }
}

}  // namespace
}  // namespace pf::test
