// Scene loads at the end of the frame, survivors, and registrations that outlive their scene.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/Component.h"
#include "platform/GameObject.h"

namespace pf {
namespace {

// Keeps itself single across scene loads, as the game's persistent objects do.
class Persistent : public Component {
  PF_COMPONENT(Persistent)
 public:
  // Static, so it outlives the world of each test and has to be cleared in SetUp.
  static inline Ref<Persistent> instance;
  static inline int destroyedCopies = 0;
  void Awake() override {
    // A Ref whose object is gone is not valid, so a later copy may register; only a copy that
    // finds another one alive gives way.
    if (instance.valid() && instance.get() != this) {
      ++destroyedCopies;
      scene::Destroy(gameObject());
      return;
    }
    instance = RefTo(this);
    scene::DontDestroyOnLoad(gameObject());
  }
};

// A per-scene registration: overwritten by the next scene's copy, never cleared.
class PerScene : public Component {
  PF_COMPONENT(PerScene)
 public:
  static inline Ref<PerScene> instance;
  void Awake() override { instance = RefTo(this); }
  void Update() override {
    // Scene 0 is a real target, so a negative index stands for no request.
    if (loadOnUpdate >= 0) {
      scene::LoadScene(loadOnUpdate);
      stillHereAfterRequest = gameObject().valid();
    }
  }
  int loadOnUpdate = -1;
  bool stillHereAfterRequest = false;
};

class SceneLoadTest : public ::testing::Test {
 protected:
  // The registrations are statics, so without this reset a test would start with the counts and
  // refs left by the one before.
  void SetUp() override {
    Persistent::instance = {};
    Persistent::destroyedCopies = 0;
    PerScene::instance = {};
    for (int i : {0, 1}) {
      // The builder runs at each load, long after this loop has ended, so it captures i by value.
      w->AddScene({i, i == 0 ? "menu" : "level", [i] {
                     ObjectHandle o = scene::CreateObject(i == 0 ? "menuRoot" : "levelRoot");
                     o->AddComponent<PerScene>();
                     // Only the menu makes the survivor, so each further load of scene 0 produces
                     // a second copy.
                     if (i == 0) scene::CreateObject("music")->AddComponent<Persistent>();
                     return true;
                   }});
    }
  }
  test::TestWorld w;
};

TEST_F(SceneLoadTest, LoadHappensAtTheEndOfTheFrameAndKeepsSurvivors) {
  ASSERT_TRUE(w->LoadNow(0));
  EXPECT_EQ(w->activeSceneName(), "menu");
  // A separate copy of the ref shows that this very object lives on, whatever the static comes to
  // hold.
  Ref<Persistent> music = Persistent::instance;
  ASSERT_TRUE(music.valid());
  ObjectHandle menuRoot = scene::Find("menuRoot");
  ASSERT_TRUE(menuRoot.valid());
  // The request is made inside Update, so a single frame covers both the request and the load that
  // follows it.
  PerScene::instance->loadOnUpdate = 1;
  w.Frame();
  EXPECT_TRUE(PerScene::instance.valid());
  EXPECT_EQ(scene::ActiveSceneIndex(), 1);
  EXPECT_FALSE(menuRoot.valid()) << "objects of the old scene are gone";
  EXPECT_TRUE(music.valid()) << "the survivor is kept";
  EXPECT_EQ(PerScene::instance->gameObject()->name(), "levelRoot")
      << "the next scene's component overwrites the registration";
}

TEST_F(SceneLoadTest, SecondCopyOfASurvivorRemovesItself) {
  w->LoadNow(0);
  Ref<Persistent> first = Persistent::instance;
  w->LoadNow(1);
  w->LoadNow(0);  // the menu creates a second music object, which destroys itself
  w.Frame();
  EXPECT_EQ(Persistent::destroyedCopies, 1);
  EXPECT_EQ(Persistent::instance, first);
  EXPECT_EQ(scene::FindObjectsOfType<Persistent>().size(), 1u);
}

TEST_F(SceneLoadTest, RegistrationOfAnUnloadedSceneBecomesInvalidNotDangling) {
  w->LoadNow(1);
  Ref<PerScene> old = PerScene::instance;
  ASSERT_TRUE(old.valid());
  // A scene that builds nothing leaves the registration pointing at the unloaded level's
  // component.
  w->AddScene({2, "empty", [] { return true; }});
  w->LoadNow(2);
  EXPECT_FALSE(PerScene::instance.valid()) << "nothing overwrote it; its object is gone";
  EXPECT_EQ(PerScene::instance.get(), nullptr);
}

TEST_F(SceneLoadTest, RootsKeepCreationOrderAcrossReusedSlots) {
  w->LoadNow(0);
  w->LoadNow(1);
  w->LoadNow(0);  // reuses the freed slots, last freed first
  std::vector<std::string> names;
  for (ObjectHandle h : scene::Roots()) names.push_back(h->name());
  // The last "music" is the second copy: it asked to be destroyed in Awake, but no frame has run
  // since, so it is still listed.
  EXPECT_EQ(names, (std::vector<std::string>{"music", "menuRoot", "music"}))
      << "the survivor first, then the new scene's objects in the order they were made";
}

TEST_F(SceneLoadTest, UnknownSceneIsLoggedAndIgnored) {
  w->LoadNow(0);
  EXPECT_FALSE(w->RequestLoad(9));
  EXPECT_TRUE(log::Contains("Scene with build index 9 is not in the build"));
  // If the refused request had been kept, this frame would carry it out.
  w.Frame();
  EXPECT_EQ(scene::ActiveSceneIndex(), 0);
}

}  // namespace
}  // namespace pf
