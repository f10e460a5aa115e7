// The persistent music object, the one-button scene switches and the fixed level configurator.
#include <gtest/gtest.h>

#include "MenuTestScenes.h"
#include "core/PrefKeys.h"
#include "menu/GameCompleted.h"
#include "menu/PersistentSingleton.h"
#include "menu/Testing.h"
#include "menu/levelloader.h"
#include "platform/Services.h"

namespace pf {
namespace {

// Scene 0 holds the music object that keeps itself single; scene 1 is empty.
class PersistentSingletonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The function runs on every load of scene 0, so each return to the menu creates another music
    // object beside the one that persisted.
    w->AddScene({0, "menu", [] {
                   ObjectHandle music = scene::CreateObject("bgSound");
                   music->AddComponent<PersistentSingleton>()->bg = music;
                   return true;
                 }});
    w->AddScene({1, "list", [] { return true; }});
  }
  static int MusicObjects() {
    int n = 0;
    // A root already marked destroyed may still be listed, so it is not counted.
    for (ObjectHandle r : scene::Roots())
      if (r->name() == "bgSound" && !r->destroyed()) ++n;
    return n;
  }
  test::TestWorld w;
};

TEST_F(PersistentSingletonTest, ReenteringTheMenuKeepsOneMusicObject) {
  ASSERT_TRUE(w->LoadNow(0));
  ObjectHandle first = PersistentSingleton::Instance()->bg;
  for (int i = 0; i < 3; ++i) {
    scene::LoadScene(1);
    w.Frame();
    scene::LoadScene(0);
    // The first frame carries out the load, and the second leaves the new copy time to remove
    // itself.
    w.Frames(2);
    EXPECT_EQ(MusicObjects(), 1);
  }
  ASSERT_TRUE(PersistentSingleton::Instance().valid());
  // Comparing handles shows that the first object survived, which a count of one alone would not
  // tell from a replacement.
  EXPECT_EQ(PersistentSingleton::Instance()->bg, first);
  EXPECT_TRUE(first.valid());
}

class SceneButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::AddEmptyGameScenes(w);
    ASSERT_TRUE(w->LoadNow(scenes::kMainMenu));
    buttons = w.Create("buttons");
    // The components sit on this object, so it must survive the scene loads for their pointers to
    // stay valid.
    scene::DontDestroyOnLoad(buttons);
  }
  test::TestWorld w;
  ObjectHandle buttons;
};

TEST_F(SceneButtonTest, EachButtonLoadsItsScene) {
  struct Case {
    const char* name;
    std::function<void()> click;
    int scene;
  };
  Testing* testing = w.Add<Testing>(buttons);
  GameCompleted* completed = w.Add<GameCompleted>(buttons);
  const Case cases[] = {
      {"Testing.SwitchScene", [&] { testing->SwitchScene(); }, scenes::kCityList},
      {"Testing.ColorScene", [&] { testing->ColorScene(); }, scenes::kTestScene},
      {"GameCompleted.HomeClick", [&] { completed->HomeClick(); }, scenes::kMainMenu},
  };
  for (const Case& c : cases) {
    // No case expects this scene, so a button that does nothing fails, even HomeClick, whose
    // target is the fixture's starting scene.
    ASSERT_TRUE(w->LoadNow(scenes::kOpenGroundList));
    c.click();
    w.Frame();
    EXPECT_EQ(scene::ActiveSceneIndex(), c.scene) << c.name;
  }
}

TEST(LevelLoaderTest, FixedLevelsTable) {
  struct Case {
    int chosen;
    int target, shoots, shownEntry;
  };
  // Level 1 gives target 30, 3 shoots and entry 0 shown. Levels 0 and 4 lie outside the table, so
  // the -1 set beforehand must remain.
  const Case cases[] = {
      {1, 30, 3, 0}, {2, 45, 5, 1}, {3, 55, 6, 2}, {0, -1, -1, -1}, {4, -1, -1, -1}};
  for (const Case& c : cases) {
    test::TestWorld w;
    ObjectHandle o = w.Create("loader");
    auto* loader = w.Add<levelloader>(o);
    loader->target = loader->shoots = -1;
    for (int i = 0; i < 3; ++i) {
      loader->levels.push_back(w.Create("level" + std::to_string(i + 1)));
      loader->levels.back()->SetActive(false);
    }
    prefs::SetInt(prefs::kCurrentLevel, c.chosen);
    loader->loadlevels();
    EXPECT_EQ(loader->levelindex, c.chosen);
    EXPECT_EQ(loader->target, c.target) << "level " << c.chosen;
    EXPECT_EQ(loader->shoots, c.shoots) << "level " << c.chosen;
    // A shownEntry of -1 matches no index, so all three objects must then stay hidden.
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(loader->levels[i]->activeSelf(), i == c.shownEntry) << "level " << c.chosen;
  }
}

}  // namespace
}  // namespace pf
