// Level setup: the table row a level scene applies in each environment, the replay flag, the
// head-up texts and the level pop-up.
#include <set>

#include "LevelSceneFixture.h"
#include "level/LevelTable.h"

namespace pf::test {
namespace {

using prefs::Environment;

// Walks levels 1 to 40 in both environments, where the scene tests further down sample some rows.
// It checks the limits those tests and the panels rely on, such as 3 to 7 bullets a level.
TEST(LevelTable, ShapeOfTheTable) {
  const std::set<int> rateLevels{5, 10, 15, 20, 25, 30, 35, 40};
  ASSERT_EQ(level::LevelTable().size(), 40u);
  for (const level::LevelRow& r : level::LevelTable()) {
    SCOPED_TRACE(r.level);
    // Groups count from 0 and levels from 1, so level 1 uses group 0 and level 40 uses group 39.
    EXPECT_EQ(r.group, r.level - 1);
    EXPECT_EQ(r.rate, rateLevels.count(r.level) == 1);
    for (Environment env : {Environment::kOpenGround, Environment::kCity}) {
      const auto v = level::LevelFor(r.level, env);
      // The assertion ends the test before v is dereferenced for a level that has no values.
      ASSERT_TRUE(v);
      EXPECT_GE(v->bullets, 3);
      EXPECT_LE(v->bullets, 7);
      // At most 12 points a hit: every target must be reachable with the level's bullets.
      EXPECT_LE(v->target, 12 * v->bullets);
    }
  }
  // 0 and 41 are the direct neighbours of the valid range, so an off-by-one in the lookup shows
  // here.
  for (int outside : {0, -1, 41})
    EXPECT_FALSE(level::LevelFor(outside, Environment::kCity)) << outside;
}

// One level entry and what the scene must hold afterwards. The name is printed through
// SCOPED_TRACE when a check fails.
struct SetupRow {
  const char* name;
  // The rows use 2 for open ground and 4 or 5 for the city; the scene, not a separate argument,
  // decides which column applies.
  int buildIndex;
  int level;
  int bullets;
  int target;
  bool destroy;
  bool rate;
  const char* event;  // "" for none
  const char* param;
};

// Levels are paired where the environments differ: level 20 has target 30 with destroy set on open
// ground, but target 29 with destroy clear in the city. Open ground 5 and 10 expect city events
// while open ground 15 expects none, so the event cannot be derived from the environment alone.
const SetupRow kSetupRows[] = {
    {"open ground 1", 2, 1, 3, 15, false, false, "", ""},
    {"open ground 5 reports a city event", 2, 5, 3, 22, false, true, "City_Level5",
     "City_level_5_reached"},
    {"city day 5", 4, 5, 3, 22, false, true, "City_Level5", "City_level_5_reached"},
    {"open ground 9 hides boards", 2, 9, 3, 25, true, false, "", ""},
    {"city 9 keeps boards", 4, 9, 3, 24, false, false, "", ""},
    {"open ground 10", 2, 10, 3, 26, false, true, "City_Level10", "City_level_10_reached"},
    {"open ground 11", 2, 11, 4, 28, false, false, "", ""},
    {"city 11", 5, 11, 4, 35, false, false, "", ""},
    {"open ground 15 reports nothing", 2, 15, 4, 35, false, true, "", ""},
    {"city 15", 5, 15, 4, 38, false, true, "City_Level15", "City_level_15_reached"},
    {"open ground 20", 2, 20, 3, 30, true, true, "", ""},
    {"city 20", 5, 20, 3, 29, false, true, "City_Level20", "City_level_20_reached"},
    {"open ground 26", 2, 26, 6, 54, false, false, "", ""},
    {"open ground 27", 2, 27, 5, 46, false, false, "", ""},
    {"city 27", 5, 27, 3, 30, false, false, "", ""},
    {"open ground 31", 2, 31, 3, 27, true, false, "", ""},
    {"city 31", 5, 31, 3, 28, true, false, "", ""},
    {"open ground 35", 2, 35, 7, 58, false, true, "", ""},
    {"city 35", 5, 35, 5, 48, false, true, "City_Level35", "City_level_35_reached"},
    {"open ground 36", 2, 36, 4, 39, true, false, "", ""},
    {"city 36", 5, 36, 3, 30, false, false, "", ""},
    {"open ground 39", 2, 39, 7, 68, false, false, "", ""},
    {"open ground 40", 2, 40, 7, 66, false, true, "", ""},
    {"city 40", 5, 40, 4, 40, true, true, "City_Completed", "City_level_40_reached"},
};

// Enters the scene once per row and compares the manager, the score keeper, the visible objects
// and the captured analytics with that row.
TEST_F(LevelSceneTest, TableRowsAppliedByTheScene) {
  for (const SetupRow& r : kSetupRows) {
    SCOPED_TRACE(r.name);
    // Without this, events of earlier rows would still be captured and the count of exactly one
    // below would fail.
    analytics::ClearCaptured();
    // The newest level is 40 for each row, so the sampled levels are all within what is unlocked.
    Enter(r.buildIndex, r.level, 40);
    const gameplaymanager& m = *s.manager;
    EXPECT_EQ(m.bulletcount, r.bullets);
    EXPECT_EQ(m.targetvalue, r.target);
    EXPECT_EQ(m.destroy, r.destroy);
    EXPECT_EQ(m.rate, r.rate);
    EXPECT_EQ(s.score->hitcount, r.bullets);
    // The board index counts from 1 where the panels count from 0: 3 bullets give board index 1
    // and panel 0, 7 bullets give board index 5 and panel 4.
    EXPECT_EQ(s.score->levelboardindex, r.bullets - 2);
    for (size_t k = 0; k < s.panels.size(); ++k)
      EXPECT_EQ(Shown(s.panels[k]), static_cast<int>(k) == r.bullets - 3) << "panel " << k;
    // Checks the hidden groups as well as the shown one, so a group left over from another level
    // fails the row.
    for (size_t g = 0; g < s.groups.size(); ++g)
      EXPECT_EQ(Shown(s.groups[g]), static_cast<int>(g) == r.level - 1) << "group " << g;
    EXPECT_EQ(Label(m.leveltargettext), std::to_string(r.target));
    const auto& events = analytics::Captured();
    if (std::string(r.event).empty()) {
      EXPECT_TRUE(events.empty());
    } else {
      // An assertion, because the next lines index the first event.
      ASSERT_EQ(events.size(), 1u);
      EXPECT_EQ(events[0].name, r.event);
      ASSERT_EQ(events[0].params.size(), 1u);
      EXPECT_EQ(events[0].params[0].name, r.param);
      EXPECT_TRUE(std::holds_alternative<std::string>(events[0].params[0].value));
    }
  }
}

// With no table row the scene's own numbers remain, and neither a target group nor a score panel
// is shown.
TEST_F(LevelSceneTest, LevelOutsideTheTableShowsNothing) {
  for (int levelNo : {0, 41, -3}) {
    SCOPED_TRACE(levelNo);
    EnterOpenGround(levelNo);
    EXPECT_EQ(s.manager->bulletcount, 10);
    EXPECT_EQ(s.manager->targetvalue, 99) << "the scene's value stays";
    for (ObjectHandle g : s.groups) EXPECT_FALSE(Shown(g));
    for (ObjectHandle p : s.panels) EXPECT_FALSE(Shown(p));
    // The level text does not depend on the table: -3 gives "Level--3".
    EXPECT_EQ(Label(s.manager->LevelText), "Level-" + std::to_string(levelNo));
  }
}

// The manager copies the stored flag into status first and then stores the new one, 1 for a replay
// and 0 for the newest level. The three entries therefore read 0, 1, 0 while the store holds 1,
// then 0. Swapping the two steps would make status describe the current start.
TEST_F(LevelSceneTest, ReplayFlagIsReadBeforeThisSceneWritesIt) {
  EnterOpenGround(3, 5);  // a replay below the newest level
  EXPECT_EQ(s.manager->status, 0) << "nothing was written before";
  EXPECT_EQ(Int(prefs::kStatus), 1);
  EnterOpenGround(5, 5);  // the newest level
  EXPECT_EQ(s.manager->status, 1) << "the flag of the previous level start";
  EXPECT_EQ(Int(prefs::kStatus), 0);
  EnterOpenGround(5, 5);
  EXPECT_EQ(s.manager->status, 0);
}

TEST_F(LevelSceneTest, EnvironmentKeysFollowTheSceneName) {
  // These two keys get 27 as a decoy: a city scene that read them would come up with 27 instead of
  // 12 and 30.
  prefs::SetInt(prefs::kCurrentLevel, 27);
  prefs::SetInt(prefs::kUnlockLevels, 27);
  Enter(scenes::kCityNightLevel, 12, 30);
  EXPECT_EQ(s.manager->curlevel, 12);
  EXPECT_EQ(s.manager->unlocklevel, 30);
  EXPECT_EQ(s.manager->currentlevelindex, 12);
  // Open ground has target 24 for the same level, as the next test shows, so 28 proves the column.
  EXPECT_EQ(s.manager->targetvalue, 28) << "the city column";
}

TEST_F(LevelSceneTest, HeadUpTextsAndSleep) {
  // Stored before the scene is entered, because the manager picks the coins up while it starts.
  prefs::SetInt(prefs::kCoins, 75);
  EnterOpenGround(12);
  EXPECT_EQ(Label(s.manager->LevelText), "Level-12");
  EXPECT_EQ(Label(s.manager->target), "24");
  EXPECT_EQ(Label(s.manager->noofshots), "3");
  EXPECT_EQ(Label(s.manager->boards), std::to_string(kTargetsPerGroup))
      << "the targets standing in the level's group, not the spawners' counter";
  EXPECT_EQ(s.score->boardcount, 3);
  EXPECT_EQ(s.manager->TotalCoins, 75);
  EXPECT_EQ(Device().sleepTimeout, -1);
  // Changing the counter by hand separates the label that follows it from the one filled at the
  // start.
  s.score->hitcount = 2;
  w.Frame();
  EXPECT_EQ(Label(s.manager->Mainshots), "2") << "rewritten every frame";
  EXPECT_EQ(Label(s.manager->noofshots), "3") << "written once";
}

// The pop-up counts scaled time: 1.0 s, nothing during the pause, then 1.9 s makes 2.9 s and it
// still shows; another 0.2 s makes 3.1 s and it is gone.
TEST_F(LevelSceneTest, PopUpStaysThreeSecondsOfGameTime) {
  EnterOpenGround(1);
  ObjectHandle popup = s.manager->levelpopup;
  EXPECT_TRUE(Shown(popup));
  w.Seconds(1.0);
  Time::SetTimeScale(0.0f);
  w.Seconds(5.0);
  EXPECT_TRUE(Shown(popup)) << "paused time does not count";
  Time::SetTimeScale(1.0f);
  w.Seconds(1.9);
  EXPECT_TRUE(Shown(popup));
  w.Seconds(0.2);
  EXPECT_FALSE(Shown(popup));
}

TEST_F(LevelSceneTest, PopUpClosedEarly) {
  EnterOpenGround(1);
  s.manager->PopUpClosed();
  EXPECT_FALSE(Shown(s.manager->levelpopup));
  // Runs past the three seconds, so a timer still pending after the early close would have had its
  // effect by now.
  w.Seconds(3.5);
  EXPECT_FALSE(Shown(s.manager->levelpopup));
}

TEST_F(LevelSceneTest, RegistrationsAreOverwrittenByTheNextScene) {
  EnterOpenGround(1);
  // A copy of the reference, since the static itself points to the next manager once another scene
  // is entered.
  const Ref<gameplaymanager> first = gameplaymanager::instance;
  EXPECT_EQ(first, s.manager);
  EXPECT_EQ(tagdetection::share, s.score);
  Enter(scenes::kCityDayLevel, 2, 2);
  // The old manager went with its scene, so the copy must report that instead of dangling.
  EXPECT_FALSE(first.valid());
  EXPECT_EQ(gameplaymanager::instance, s.manager);
  EXPECT_EQ(GameUI::instance, s.screens);
  EXPECT_EQ(GameManager::instance, s.controls);
}

}  // namespace
}  // namespace pf::test
