// The shipped level list scene, driven as a player would: locked buttons refuse, the newest level
// is in view from 16 unlocked levels, the bar blocks the back key and leads into the level scene.
#include <gtest/gtest.h>

#include <sstream>

#include "TestWorld.h"
#include "engine/scenario/ScenarioDriver.h"
#include "engine/scenefile/SceneLoader.h"
#include "menu/CityLevelManager.h"
#include "menu/levelmanager.h"
#include "platform/ComponentRegistry.h"

namespace pf::test {
namespace {

// Text scripts are run against the real scene files, and each test judges the driver's result
// code. SetUp clears the static state and registers the scene files before a script can load them.
// Run feeds one script to the driver, and a failed expectation prints what the driver wrote to
// err. World and driver last for one test, so a second Run continues in the scene and frame where
// the first stopped.
class MenuScenarioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // These statics outlive a test's world, so values from an earlier test would otherwise leak
    // in.
    levelmanager::share = {};
    CityLevelManager::share = {};
    RegisterSceneFiles(w.world(), PF_ASSET_DIR);
  }
  int Run(const std::string& script) {
    std::istringstream in(script);
    return driver.Run(in, "menu.scn");
  }
  TestWorld w;
  std::ostringstream out, err;
  // Built from the world and both streams, so it must be declared after them.
  ScenarioDriver driver{w.engine(), out, err};
};

TEST_F(MenuScenarioTest, OpenGroundListFromAFreshInstall) {
  EXPECT_EQ(Run("load 1\n"
                "frames 2\n"
                "expect pref int unlocklevels == 1\n"
                "expect pref exists GameGround true\n"
                "expect active Canvas/LevelPanel/Content/Level1/Lock false\n"
                "expect active Canvas/LevelPanel/Content/Level1/Marker true\n"
                "expect active Canvas/LevelPanel/Content/Level2/Lock true\n"
                "expect field Canvas/Scrollbar Scrollbar.value == 0\n"),
            0)
      << err.str();
  // Here a non-zero result is the pass: the click on the locked level makes the script fail.
  EXPECT_NE(Run("click Canvas/LevelPanel/Content/Level2\n"), 0) << "a locked level refuses";
}

TEST_F(MenuScenarioTest, SixteenUnlockedLevelsThenLoadingIntoTheLevel) {
  // Preferences are set before the load so the list starts with them. The last two scene checks
  // bracket the switch: still scene 1 after 496 frames, in the level two frames later.
  EXPECT_EQ(Run("pref set int unlocklevels 16\n"
                "pref set int OpenGround 1\n"
                "load 1\n"
                "frames 2\n"
                "expect field Canvas/Scrollbar Scrollbar.value == 0.54\n"
                "click Canvas/LevelPanel/Content/Level16\n"
                "expect active Canvas/LoadingPanel true\n"
                "back\n"
                "expect scene == 1\n"
                "frames 496\n"
                "expect scene == 1\n"
                "frames 2\n"
                "expect scene == \"moving targets\"\n"
                "expect pref int currentlevel == 16\n"),
            0)
      << err.str();
}

TEST_F(MenuScenarioTest, CityListReachesTheNightSceneFromLevelSix) {
  EXPECT_EQ(Run("pref set int unlocklevelsCity 6\n"
                "pref set int ModernCity 1\n"
                "load 3\n"
                "frames 2\n"
                "click Canvas/LevelPanel/Content/Level6\n"
                "frames 501\n"
                "expect scene == \"CityNight\"\n"
                "expect pref int currentlevelCity == 6\n"
                "expect log contains \"NightMode...\"\n"),
            0)
      << err.str();
  // The chosen level also stays in the static share after the list scene has been replaced.
  EXPECT_EQ(CityLevelManager::share.levelindexvalue, 6);
}

}  // namespace
}  // namespace pf::test
