// The rewarded slot in a level scene on the simulated network: the video watched to its reward
// and closed early in the failure screen's continue offer, the in-level offer and the
// double-coins offer; a tap with no ad held; the night scene, where the loader is never shown; no
// connection.
#include <gtest/gtest.h>

#include "../level/LevelSceneFixture.h"
#include "AdsTestSupport.h"
#include "ads/LaunchAds.h"
#include "ads/RewardVideoAds.h"

namespace pf::test {
namespace {

class RewardedFlowTest : public LevelSceneTest {
 protected:
  void SetUp() override {
    LevelSceneTest::SetUp();
    LaunchAds::instance = {};
    net = &InstallAdNetwork(w.world());
    w.Add<LaunchAds>(w.Create("LaunchAds"));
  }

  // Runs until an ad has come on screen and gone (with its closed event and the payout frame).
  void WatchAd() {
    for (int i = 0; i < 600 && !net->onScreen(); ++i) w.Frame();
    ASSERT_TRUE(net->onScreen()) << "no ad came on screen";
    for (int i = 0; i < 1000 && net->onScreen(); ++i) w.Frame();
    w.Frames(2);
  }
  // Enters a level scene with its video loader hidden, as the shipped scenes start.
  void EnterLevel(int buildIndex, int levelNo, int unlocked) {
    for (int i = 0; i < 1000 && net->onScreen(); ++i) w.Frame();  // the last level's interstitial
    Enter(buildIndex, levelNo, unlocked);
    s.controls->RewardLoader->SetActive(false);
  }
  // The fixture's slots load the unit "" (no ids set).
  void SetWatched(bool toTheEnd) { net->Script("").watchToEnd = toTheEnd; }
  // Fails a 3-bullet level with 14 of 22.
  void Fail() {
    for (const char* tag : {"board10", "unknown", "board4"}) Shot(tag);
  }

  AdNetworkSim* net = nullptr;
};

TEST_F(RewardedFlowTest, ContinueOffer) {
  for (bool watched : {true, false}) {
    SCOPED_TRACE(watched ? "watched to the end" : "closed early");
    log::ClearCaptured();
    SetWatched(watched);
    EnterLevel(scenes::kOpenGroundLevel, 5, 5);
    w.Seconds(1);
    Fail();
    ASSERT_TRUE(Shown(s.screens->timegameover));
    WatchAd();  // the failure screen's interstitial
    s.screens->ClickOnVideoAddInGame();
    WatchAd();
    EXPECT_TRUE(log::Contains("Rewarded ad full screen content closed."));
    EXPECT_TRUE(
        log::Contains("Inapp free coin clicked clicked......................................."));
    EXPECT_EQ(log::Contains("Rewarded ad rewarded the user. Type: coins, amount: 1."), watched);
    EXPECT_EQ(Int(prefs::kVideoAddClosed), 0);
    EXPECT_FALSE(s.controls->gamePaused) << "the resume routine runs either way";
    if (watched) {
      EXPECT_FALSE(Shown(s.screens->timegameover));
      EXPECT_EQ(s.score->hitcount, 1);
      EXPECT_EQ(s.manager->bulletcount, 1);
      EXPECT_TRUE(Shown(s.panels[1]));
    } else {
      EXPECT_TRUE(Shown(s.screens->timegameover));
      EXPECT_EQ(LogCount("this is game fail .............*******************...... 111 "
                         "................."),
                2)
          << "ClickOnGameOverButton opened the failure screen again";
      EXPECT_EQ(s.manager->bulletcount, 0);
    }
    EXPECT_EQ(s.rewarded->adRequestStatus, RewardVideoAds::AdRequestCompleted);
  }
}

TEST_F(RewardedFlowTest, InLevelOfferGivesABulletAndAnEarlyCloseOnlyResumes) {
  for (bool watched : {true, false}) {
    SCOPED_TRACE(watched ? "watched to the end" : "closed early");
    SetWatched(watched);
    EnterLevel(scenes::kOpenGroundLevel, 5, 5);
    w.Seconds(1);
    Shot("board10");
    s.screens->inGameAdClick();
    EXPECT_TRUE(s.controls->gamePaused);
    WatchAd();
    EXPECT_FALSE(s.controls->gamePaused);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(Shown(s.screens->timegameover)) << "an early close does not fail the level";
    EXPECT_EQ(Int(prefs::kInGameAd), watched ? 1 : 0);
    EXPECT_EQ(s.manager->bulletcount, watched ? 3 : 2);
    EXPECT_EQ(s.score->hitcount, watched ? 3 : 2) << "the labels keep their places";
    EXPECT_EQ(PanelLabel(watched ? 1 : 0, 0), "10");
  }
}

TEST_F(RewardedFlowTest, DoubleCoinsOffer) {
  for (bool watched : {true, false}) {
    SCOPED_TRACE(watched ? "watched to the end" : "closed early");
    SetWatched(watched);
    prefs::SetInt(prefs::kCoins, 500);
    EnterLevel(scenes::kOpenGroundLevel, 20, 25);  // target 30
    w.Seconds(1);
    for (int i = 0; i < 3; ++i) Shot("board10");
    ASSERT_TRUE(Shown(s.screens->doubleCoinsPanel));
    s.coins->DoubleCoins();
    WatchAd();
    EXPECT_EQ(Int(prefs::kCoins), watched ? 560 : 530);
    EXPECT_FALSE(Shown(s.screens->doubleCoinsPanel));
    EXPECT_TRUE(Shown(s.screens->gameOverPanel));
  }
}

TEST_F(RewardedFlowTest, TapWithNoAdLoadsBehindTheLoaderAndShowsItself) {
  net->defaults().fill = false;
  EnterLevel(scenes::kOpenGroundLevel, 5, 5);
  w.Seconds(1);
  EXPECT_FALSE(s.rewarded->rewardedAd);
  net->Script("").fill = true;
  s.screens->ClickOnVideoAddInGame();
  EXPECT_TRUE(log::Contains("Reward video is null"));
  EXPECT_TRUE(log::Contains("entered rewardedAd is null & internet is present so loading video"));
  EXPECT_TRUE(Shown(s.controls->RewardLoader));
  w.Seconds(0.6);
  w.Frames(2);
  EXPECT_TRUE(OnScreen(*net, ads::Format::kRewarded)) << "opened by itself on load";
  EXPECT_FALSE(Shown(s.controls->RewardLoader));
}

TEST_F(RewardedFlowTest, NightSceneNeverShowsTheLoader) {
  net->defaults().fill = false;
  EnterLevel(scenes::kCityNightLevel, 6, 6);
  w.Seconds(1);
  net->Script("").fill = true;
  s.screens->ClickOnVideoAddInGame();
  EXPECT_FALSE(Shown(s.controls->RewardLoader));
  w.Seconds(1);
  EXPECT_TRUE(s.rewarded->rewardedAd) << "loaded";
  EXPECT_FALSE(net->onScreen()) << "but not opened by itself";
}

TEST_F(RewardedFlowTest, NoConnectionDropsTheAdAndShowsNothing) {
  net->defaults().fill = false;
  EnterLevel(scenes::kOpenGroundLevel, 5, 5);
  w.Seconds(1);
  w->device().reachability = NetworkReachability::kNotReachable;
  s.screens->ClickOnVideoAddInGame();
  w.Frames(2);
  EXPECT_TRUE(log::Contains("Internet Not Available"));
  EXPECT_FALSE(Shown(s.controls->RewardLoader));
  EXPECT_FALSE(net->onScreen());
}

}  // namespace
}  // namespace pf::test
