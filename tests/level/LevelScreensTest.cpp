// Level screens: the coin panel, the level-complete and all-levels-complete screens, the failure
// screen, the continue offers (with the continued level playable again), the video buttons and
// the back key inside a level.
#include "LevelSceneFixture.h"

namespace pf::test {
namespace {

// Drives a level to a win or a loss and checks which screen opens, what the rewarded continues
// change and where the back key leads. A won level first shows the coin panel; collecting then
// opens the level-complete or all-levels-complete screen. A lost one shows the failure screen,
// whose ContinueReward() moves the scores to the next larger panel, adds one bullet and returns to
// play. Advertisements are counted through captured log lines, so a loop that counts them clears
// the log for each row.
TEST_F(LevelSceneTest, EndScreenAfterCollecting) {
  const struct {
    const char* name;
    int buildIndex;
    int level;
    bool allComplete;
  } rows[] = {
      {"open ground 39", 2, 39, false},
      {"open ground 40 as the newest", 2, 40, true},
      {"city day scene always shows level complete", 4, 40, false},
      {"city night 40 as the newest", 5, 40, true},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    log::ClearCaptured();
    for (const auto* k : {&prefs::kGameGround, &prefs::kGameCity}) prefs::SetInt(*k, 0);
    Enter(r.buildIndex, r.level, r.level);
    s.score->clearLevel();
    EXPECT_FALSE(Shown(s.screens->gun));
    EXPECT_TRUE(s.screens->gameOver);
    s.coins->CollectCoins();
    EXPECT_EQ(Shown(s.screens->GameCompletedPanel), r.allComplete);
    EXPECT_EQ(Shown(s.screens->gameOverPanel), !r.allComplete);
    EXPECT_EQ(InterstitialShows(), 1);
    EXPECT_TRUE(log::Contains("inside showGameOver"));
    const Canvas* canvas = s.screens->canvas.get();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->renderMode, RenderMode::kScreenSpaceOverlay);
    EXPECT_EQ(canvas->sortingOrder, -3);
  }
}

// CrossPromotion is child 1 of both end screens and starts hidden, so it shows only if opening the
// screen turns it on, which depends on the remote value being 1.
TEST_F(LevelSceneTest, CrossPromotionOnEndScreens) {
  for (int remote : {0, 1}) {
    SCOPED_TRACE(remote);
    log::ClearCaptured();
    prefs::SetInt(prefs::kCrossPromotionRemoteConfig, remote);
    EnterOpenGround(1);
    s.screens->ShowTimeOut();
    EXPECT_EQ(Shown(s.screens->timegameover->GetChild(1)), remote == 1);
    s.screens->timegameover->SetActive(false);
    s.screens->showGameOver();
    EXPECT_EQ(Shown(s.screens->gameOverPanel->GetChild(1)), remote == 1);
    EXPECT_TRUE(log::Contains(remote ? "CrossPromotionRemoteConfig value is 1"
                                     : "CrossPromotionRemoteConfig value is 0"));
  }
}

TEST_F(LevelSceneTest, WonLevelNeverShowsTheFailureScreen) {
  EnterOpenGround(1);
  s.score->clearLevel();
  s.coins->CollectCoins();
  s.screens->ShowTimeOut();
  EXPECT_FALSE(Shown(s.screens->timegameover));
  EXPECT_EQ(InterstitialShows(), 1) << "only the level-complete screen's";
}

// Fails a 3-bullet level with labels 10, 0, 4 (target 22).
void FailLevelFive(auto shot) {
  shot("board10");
  // A non-empty tag still reaches ScoreHit(), so this shot writes a 0 on its label, unlike
  // Shot(""), which skips the scoring.
  shot("unknown");
  shot("board4");
}

// Three bullets use panel 0 with 3 labels; the bought bullet needs panel 1 with 4, so the reward
// copies 10, 0 and 4 across and the running score of 14 is kept. levelboardindex counts from 1,
// hence 2 for panels[1].
TEST_F(LevelSceneTest, ContinueAfterFailureMovesToTheNextPanelAndPlaysOn) {
  EnterOpenGround(5, 5);
  FailLevelFive([this](const char* tag) { Shot(tag); });
  ASSERT_TRUE(Shown(s.screens->timegameover));
  ASSERT_TRUE(Shown(s.screens->continuePanel));
  EXPECT_EQ(InterstitialShows(), 1);
  Time::SetTimeScale(0.0f);  // the rewarded video paused the level
  s.screens->ContinueReward();
  EXPECT_FALSE(Shown(s.screens->continuePanel));
  EXPECT_FALSE(Shown(s.panels[0]));
  EXPECT_TRUE(Shown(s.panels[1]));
  EXPECT_EQ(PanelLabel(1, 0), "10");
  EXPECT_EQ(PanelLabel(1, 1), "0");
  EXPECT_EQ(PanelLabel(1, 2), "4");
  EXPECT_EQ(PanelLabel(1, 3), "-") << "the extra shot's label keeps its scene text";
  // The next score lands on the panel's label count minus hitcount, here 4 - 1 = 3, the one slot
  // not yet filled. Any other hitcount would miss the free slot.
  EXPECT_EQ(s.score->hitcount, 1);
  EXPECT_EQ(s.score->levelboardindex, 2);
  EXPECT_EQ(s.manager->bulletcount, 1);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(log::Contains("level number is ....... 5"));
  EXPECT_TRUE(log::Contains("game object name is ........ :Target0"));
  // Playable again: screen closed, gun back, aiming on.
  EXPECT_FALSE(Shown(s.screens->timegameover));
  EXPECT_TRUE(Shown(s.screens->gun));
  EXPECT_FALSE(s.screens->gameOver);

  Shot("head12");  // 26 of 22 with the bought bullet
  EXPECT_EQ(PanelLabel(1, 3), "12");
  EXPECT_TRUE(s.manager->levelcompleted);
  EXPECT_TRUE(Shown(s.screens->doubleCoinsPanel));
  EXPECT_FALSE(Shown(s.screens->timegameover));
}

// The score of 14 carries over, so the miss ends the level 8 points short of 22. The second loss
// must open the screen again with its own interstitial and bring back the offer that
// ContinueReward() had hidden.
TEST_F(LevelSceneTest, ContinuedLevelCanBeLostAgain) {
  EnterOpenGround(5, 5);
  FailLevelFive([this](const char* tag) { Shot(tag); });
  s.screens->ContinueReward();
  Shot("");  // the bought bullet misses
  EXPECT_TRUE(Shown(s.screens->timegameover));
  EXPECT_TRUE(s.screens->gameOver);
  EXPECT_FALSE(Shown(s.screens->gun));
  EXPECT_TRUE(Shown(s.screens->continuePanel)) << "the 5-bullet panel is next";
  EXPECT_EQ(InterstitialShows(), 2);
}

TEST_F(LevelSceneTest, ContinueShowsHiddenBoardsAgain) {
  const struct {
    const char* name;
    int level;
    bool nested;
  } rows[] = {{"destroy level 12", 12, false}, {"level 13: the board below the stand", 13, true}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    log::ClearCaptured();
    EnterOpenGround(r.level, 40);
    ObjectHandle group = s.groups[static_cast<size_t>(r.level - 1)];
    ObjectHandle target = group->GetChild(0);
    ObjectHandle hidden = r.nested ? target->GetChild(0)->GetChild(1) : target;
    Hit("board3", hidden);
    // The board is hidden one game second after the hit, so 1.1 s pass before the level is lost.
    // The hit itself spent no bullet, which is why three misses still follow.
    w.Seconds(1.1);
    ASSERT_FALSE(Shown(hidden));
    Shot("");
    Shot("");
    Shot("");
    ASSERT_TRUE(Shown(s.screens->timegameover));
    s.screens->ContinueReward();
    EXPECT_TRUE(Shown(hidden));
    EXPECT_TRUE(log::Contains(r.nested ? "game object name is ........ :Group13"
                                       : "game object name is ........ :Target1"));
  }
}

// Panel k holds k + 3 labels, so seven bullets use panel 4 and the continue takes panel 5, the
// last one, with 8. Seven fives make 35 and the extra 10 makes 45, so the level is lost again with
// no larger panel left to offer.
TEST_F(LevelSceneTest, ContinueFromTheSevenBulletPanelUsesTheSixth) {
  EnterOpenGround(35, 40);  // 7 bullets, target 58
  for (int i = 0; i < 7; ++i) Shot("heart5");
  ASSERT_TRUE(Shown(s.screens->continuePanel));
  s.screens->ContinueReward();
  EXPECT_TRUE(Shown(s.panels[5]));
  EXPECT_EQ(s.score->levelboardindex, 6);
  for (size_t i = 0; i < 7; ++i) EXPECT_EQ(PanelLabel(5, i), "5");
  Shot("board10");
  EXPECT_EQ(PanelLabel(5, 7), "10") << "the eighth label";
  EXPECT_TRUE(Shown(s.screens->timegameover)) << "45 of 58";
  EXPECT_FALSE(Shown(s.screens->continuePanel)) << "no seventh panel: no offer";
  s.screens->ContinueReward();  // a stray reward changes nothing
  EXPECT_EQ(s.score->levelboardindex, 6);
  EXPECT_EQ(s.manager->bulletcount, 0);
  EXPECT_TRUE(Shown(s.screens->timegameover));
}

// The offer is taken after one of three shots: 3 - 1 + 1 leaves 3 bullets, and hitcount is 3 on a
// panel of 4 labels. The next score therefore goes to label 4 - 3 = 1, right after the 10.
// kInGameAd at 1 marks the offer as used, and loading the scene puts it back to 0.
TEST_F(LevelSceneTest, InLevelOfferOncePerScene) {
  EnterOpenGround(5, 5);
  s.manager->watchAdPopUp->SetActive(true);
  Shot("board10");  // labels keep positions: the next shot still fills label 1
  s.screens->inGameAdClick();
  EXPECT_EQ(RewardedShows(), 1);
  EXPECT_TRUE(s.controls->gamePaused);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_TRUE(log::Contains("android"));
  s.screens->ContinueRewardInGame();
  EXPECT_EQ(Int(prefs::kInGameAd), 1);
  EXPECT_FALSE(Shown(s.manager->watchAdPopUp));
  EXPECT_EQ(s.score->hitcount, 3);
  EXPECT_EQ(s.manager->bulletcount, 3);
  EXPECT_EQ(Label(s.screens->bulletCountText), "3");
  EXPECT_TRUE(Shown(s.panels[1]));
  EXPECT_EQ(PanelLabel(1, 0), "10");
  EXPECT_FALSE(s.controls->gamePaused);
  Shot("heart7");
  EXPECT_EQ(PanelLabel(1, 1), "7");
  s.screens->inGameAdClick();
  EXPECT_EQ(RewardedShows(), 1) << "refused until the scene loads again";
  EnterOpenGround(5, 5);
  EXPECT_EQ(Int(prefs::kInGameAd), 0);
  EXPECT_EQ(Int(prefs::kVideoAddClosed), 0);
}

TEST_F(LevelSceneTest, VideoButtonWithoutInternetShowsAToast) {
  EnterOpenGround(1);
  s.screens->ClickOnVideoAddButton();
  EXPECT_TRUE(toast::Captured().empty());
  Device().reachability = NetworkReachability::kNotReachable;
  EXPECT_FALSE(GameUI::InternetStatus());
  s.screens->ClickOnVideoAddButton();
  // Restored before the ASSERT below, because a failed ASSERT returns from the test at once and
  // would skip a restore placed after it.
  Device().reachability = NetworkReachability::kViaLocalArea;
  ASSERT_EQ(toast::Captured().size(), 1u);
  EXPECT_EQ(toast::Captured()[0].text, "Please Check your internet status ... ");
  EXPECT_EQ(toast::Captured()[0].length, 1);
}

TEST_F(LevelSceneTest, ShotTextsHideAfterHalfAGameSecond) {
  EnterOpenGround(1);
  s.screens->DisplayText(1);
  s.screens->DisplayText(0);
  s.screens->DisplayText(2);
  EXPECT_TRUE(Shown(s.screens->shootsucced));
  EXPECT_TRUE(Shown(s.screens->shootfailed));
  w.Seconds(0.45);
  EXPECT_TRUE(Shown(s.screens->shootsucced));
  w.Seconds(0.1);
  EXPECT_FALSE(Shown(s.screens->shootsucced));
  EXPECT_FALSE(Shown(s.screens->shootfailed));
}

TEST_F(LevelSceneTest, BackKeyPausesAndResumesDuringPlay) {
  EnterOpenGround(1);
  // The level opens with its pop-up showing, and the back key does not pause while it is up, so it
  // has to be closed first.
  s.manager->PopUpClosed();
  BackKey();
  EXPECT_TRUE(log::Contains("***Entered loop again 4"));
  EXPECT_TRUE(Shown(s.controls->pausePanel));
  EXPECT_TRUE(s.controls->gamePaused);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  BackKey();
  EXPECT_FALSE(Shown(s.controls->pausePanel));
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(LevelSceneTest, BackKeyWhileThePopUpIsShownDoesNotPause) {
  EnterOpenGround(1);
  BackKey();
  EXPECT_TRUE(log::Contains("***Entered loop again 2 "));
  EXPECT_FALSE(log::Contains("***Entered loop again 3"));
  EXPECT_FALSE(s.controls->gamePaused);
}

// This press opens the level-complete screen, where a further press would leave for the menu. The
// unchanged scene index shows that the same press was not handled a second time by the new screen.
TEST_F(LevelSceneTest, BackKeyOnTheCoinPanelCollects) {
  prefs::SetInt(prefs::kCoins, 10);
  EnterOpenGround(1);
  s.score->clearLevel();
  BackKey();
  EXPECT_EQ(Int(prefs::kCoins), 110) << "the single amount";
  EXPECT_TRUE(Shown(s.screens->gameOverPanel));
  EXPECT_EQ(w->activeSceneIndex(), scenes::kOpenGroundLevel) << "one path per press";
}

TEST_F(LevelSceneTest, BackKeyOnEndScreensLeavesForTheMenu) {
  const struct {
    const char* name;
    bool won;
    const char* log;
  } rows[] = {{"failure screen", false, "gameover escape"},
              {"level complete", true, "gameover escape"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    EnterOpenGround(1);
    if (r.won) {
      s.score->clearLevel();
      s.coins->CollectCoins();
    } else {
      Shot("");
      Shot("");
      Shot("");
    }
    // Stops time so that the check below proves that leaving sets the scale back to 1; otherwise
    // the menu would start frozen.
    Time::SetTimeScale(0.0f);
    BackKey();
    EXPECT_TRUE(log::Contains(r.log));
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(w->activeSceneIndex(), scenes::kMainMenu);
  }
}

// An enabled pop-up image closes an already open pause panel within one frame, before any key is
// pressed.
TEST_F(LevelSceneTest, CrossPromotionPopUpKeepsThePausePanelAway) {
  EnterOpenGround(1);
  s.controls->pausePanel->SetActive(true);
  s.video->WatchVideoPopupImage->SetEnabled(true);
  w.Frame();
  EXPECT_TRUE(log::Contains("WatchVideoPopupImage"));
  EXPECT_FALSE(Shown(s.controls->pausePanel));
  BackKey();  // the pop-up's back: it closes and the failure screen opens
  EXPECT_TRUE(log::Contains("HideCrossPromotionVideoPopupUI ++++++++"));
  EXPECT_TRUE(Shown(s.screens->timegameover));
}

TEST_F(LevelSceneTest, HomeAndReplayButtons) {
  EnterOpenGround(3);
  s.screens->ReplayButtonClick();
  w.Frame();
  EXPECT_EQ(w->activeSceneIndex(), scenes::kOpenGroundLevel);
  // Build() refills s on every scene load, so this call goes to the GameUI of the replayed level,
  // not to the one that was left.
  s.screens->HomeButtonClick();
  w.Frame();
  EXPECT_EQ(w->activeSceneIndex(), scenes::kMainMenu);
}

}  // namespace
}  // namespace pf::test
