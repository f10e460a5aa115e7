// In-level controls: pause and resume through the time scale, restart and home, application pause,
// the bullet-time hiding of the controls and the night scene's drone.
#include "LevelSceneFixture.h"
#include "menu/CityLevelManager.h"
#include "platform/Tween.h"

namespace pf::test {
namespace {

// Drives the in-level controls of a running level scene and reads back what they did through the
// time scale, the visibility of panels and the captured log. Tests enter a scene through the
// fixture, call the controls object or post an application event, and step the world wherever the
// result needs a frame. Table tests enter a scene again for each row. The chosen and unlocked city
// levels sit in the static CityLevelManager::share, so it is reset on both sides of each test.
class InLevelControlsTest : public LevelSceneTest {
 protected:
  void SetUp() override {
    LevelSceneTest::SetUp();
    CityLevelManager::share = {};
  }
  void TearDown() override {
    CityLevelManager::share = {};
    LevelSceneTest::TearDown();
  }
};

TEST_F(InLevelControlsTest, PauseAndResume) {
  EnterOpenGround(1);
  s.controls->pauseButtonClicked();
  EXPECT_TRUE(log::Contains("pausebuttonclicked"));
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_TRUE(s.controls->gamePaused);
  EXPECT_TRUE(Shown(s.controls->pausePanel));
  const double gameTime = Time::time();
  // The world still runs these two seconds; at scale 0 they must add nothing to the game clock, so
  // the comparison is exact.
  w.Seconds(2.0);
  EXPECT_EQ(Time::time(), gameTime) << "game time stands still";
  s.controls->resumeButtonĆlicked();
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(s.controls->gamePaused);
  EXPECT_FALSE(Shown(s.controls->pausePanel));
}

TEST_F(InLevelControlsTest, RestartAndHomeResetTheTimeScale) {
  const struct {
    const char* name;
    int buildIndex;
    bool home;
    int expectedScene;
  } rows[] = {
      {"restart open ground", 2, false, 2},
      {"restart city day", 4, false, 4},
      {"restart city night", 5, false, 5},
      {"home from the city night", 5, true, 0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    Enter(r.buildIndex, 1, 1);
    // Pausing first brings the scale to 0, so the 1 expected below can only come from the restart
    // or home call.
    s.controls->pauseButtonClicked();
    if (r.home) {
      s.controls->homeButtonClicked();
    } else {
      s.controls->restartButtonClicked();
    }
    // Checked before the next frame: the reset belongs to the button call itself, while the scene
    // change is looked for one frame later.
    EXPECT_EQ(Time::timeScale(), 1.0f);
    w.Frame();
    EXPECT_EQ(w->activeSceneIndex(), r.expectedScene);
  }
}

TEST_F(InLevelControlsTest, ApplicationPauseDuringPlayPausesAndStaysPaused) {
  EnterOpenGround(1);
  w->PostApplicationPause(true);
  w.Frame();
  EXPECT_TRUE(log::Contains("OnApplicationPause"));
  // The button's own log line must be missing, which shows that the application pause reached the
  // same paused state without going through the button handler.
  EXPECT_FALSE(log::Contains("pausebuttonclicked"));
  EXPECT_TRUE(s.controls->gamePaused);
  EXPECT_TRUE(Shown(s.controls->pausePanel));
  w->PostApplicationPause(false);
  w.Frame();
  EXPECT_TRUE(s.controls->gamePaused) << "the return does not resume";
  EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(InLevelControlsTest, ApplicationPauseOnEndScreensOrPopUpChangesNothing) {
  const struct {
    const char* name;
    bool endScreen;
  } rows[] = {{"level-complete screen", true}, {"cross-promotion pop-up", false}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    // The first row's captured lines would otherwise still be there when the second row checks
    // that a message is absent.
    log::ClearCaptured();
    EnterOpenGround(1);
    if (r.endScreen) {
      s.score->clearLevel();
      s.coins->CollectCoins();
    } else {
      s.video->WatchVideoPopupImage->SetEnabled(true);
    }
    w->PostApplicationPause(true);
    w.Frame();
    EXPECT_FALSE(log::Contains("OnApplicationPause"));
    EXPECT_FALSE(s.controls->gamePaused);
    EXPECT_EQ(Time::timeScale(), 1.0f);
  }
}

TEST_F(InLevelControlsTest, BulletTimeHidesTheControls) {
  EnterOpenGround(1);
  const GameManager& c = *s.controls;
  // The handles are copied out once, but c is a reference, so bulletMoving is read live after each
  // call.
  const ObjectHandle controls[] = {c.pauseButton, c.zoomButton, c.firebutton, c.score,
                                   c.targets,     c.bullets,    c.boards};
  s.controls->bulletMovement();
  EXPECT_TRUE(c.bulletMoving);
  for (ObjectHandle o : controls) EXPECT_FALSE(Shown(o)) << o->name();
  s.controls->bulletStop();
  EXPECT_FALSE(c.bulletMoving);
  for (ObjectHandle o : controls) EXPECT_TRUE(Shown(o)) << o->name();
}

// Bullet time has to remember which extras were visible when it began. Showing the whole list at
// the end would bring back an offer the player has already used.
TEST_F(InLevelControlsTest, BulletTimeBringsBackOnlyTheExtrasThatWereShown) {
  EnterOpenGround(1);
  ObjectHandle zoom = scene::CreateObject("ZoomPlus", {});
  ObjectHandle offer = scene::CreateObject("WatchAdPopUp", {});
  offer->SetActive(false);  // the video offer was used before this shot
  s.controls->alsoHiddenInBulletTime = {zoom, offer};
  s.controls->bulletMovement();
  EXPECT_FALSE(Shown(zoom));
  EXPECT_FALSE(Shown(offer));
  s.controls->bulletStop();
  EXPECT_TRUE(Shown(zoom));
  EXPECT_FALSE(Shown(offer)) << "a used offer stays gone after bullet time";
  // A repeat without any change in between: the memory of what was shown must be taken afresh for
  // this shot, not used up by the first.
  s.controls->bulletMovement();
  s.controls->bulletStop();
  EXPECT_TRUE(Shown(zoom)) << "a second shot hides and restores again";
}

TEST_F(InLevelControlsTest, LoaderPanelAndCameraShake) {
  EnterOpenGround(1);
  s.controls->CloseLoaderPanel();
  EXPECT_FALSE(Shown(s.controls->RewardLoader));
  const Vec3 rest = s.controls->effectCamera->localPosition();
  s.controls->shakeCamera();
  // Part of the way into the shake, the offset should be visible on x.
  w.Seconds(0.3);
  const Vec3 shaken = s.controls->effectCamera->localPosition();
  EXPECT_NE(shaken.x, rest.x);
  EXPECT_EQ(shaken.z, rest.z) << "no amount on z";
}

TEST_F(InLevelControlsTest, DroneSwitch) {
  // On the night scene, level 10 with 7 unlocked turns a hidden drone on, while 6 unlocked leaves
  // it alone. On the other scenes, level 11 hides a visible drone and level 10 does not.
  const struct {
    const char* name;
    bool cityListShown;
    int unlocked;
    int chosen;
    int buildIndex;
    bool startsShown;
    bool shownAfter;
    bool logged;
  } rows[] = {
      {"no city list this run", false, 0, 0, 5, false, false, false},
      {"night level 10, 7 unlocked: shown", true, 7, 10, 5, false, true, true},
      {"night level 10, 6 unlocked: untouched", true, 6, 10, 5, false, false, false},
      {"night level 9 keeps the scene state", true, 9, 9, 5, true, true, true},
      {"night level 12 keeps the scene state", true, 20, 12, 5, true, true, true},
      {"day scene, level 11: hidden", true, 20, 11, 4, true, false, false},
      {"day scene, level 10: untouched", true, 20, 10, 4, true, true, false},
      {"open ground follows the same rule", true, 20, 15, 2, true, false, false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    log::ClearCaptured();
    // Rows without a city list need exists to be false again after a row that set it.
    CityLevelManager::share = {};
    if (r.cityListShown) {
      CityLevelManager::share.exists = true;
      CityLevelManager::share.currentlevel = r.unlocked;
      CityLevelManager::share.levelindexvalue = r.chosen;
    }
    // Must be set before Enter, since it describes the state in which the scene starts.
    droneStartsShown_ = r.startsShown;
    Enter(r.buildIndex, 1, 1);
    EXPECT_EQ(Shown(s.controls->DroneHandle), r.shownAfter);
    EXPECT_EQ(log::Contains("Current level is ^6"), r.logged);
  }
}

}  // namespace
}  // namespace pf::test
