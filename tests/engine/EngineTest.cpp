// The engine owns everything a world uses: a complete engine from the null defaults, and two
// engines made one after the other in one process share nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "TestWorld.h"
#include "engine/Engine.h"
#include "engine/TempDir.h"
#include "platform/Analytics.h"
#include "platform/Audio.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Preferences.h"
#include "platform/QuitPlugin.h"
#include "platform/Services.h"
#include "platform/Toast.h"
#include "platform/Url.h"

namespace pf {
namespace {

TEST(EngineTest, TheNullDefaultsMakeACompleteHeadlessEngine) {
  Engine engine;
  World& world = engine.world();
  EXPECT_EQ(Engine::Current(), &engine);
  EXPECT_EQ(World::Current(), &world);
  EXPECT_STREQ(engine.audio().name(), "null");
  ASSERT_NE(engine.physics(), nullptr);
  EXPECT_NE(engine.registry().Find("Camera"), nullptr) << "the engine's own classes";
  EXPECT_EQ(engine.registry().Find("Gun"), nullptr) << "no game unless the definition adds it";
  EXPECT_NE(engine.verbs().Find("frames"), nullptr);
  EXPECT_EQ(engine.verbs().Find("fire"), nullptr);

  ObjectHandle box = world.CreateObject("Box");
  box->SetPosition({0, 0, 5});
  box->AddComponent<BoxCollider>();
  Prefs().SetInt("k", 3);
  for (int i = 0; i < 5; ++i) world.Frame(1.0 / 60);
  EXPECT_FALSE(physics::Raycast({0, 0, 0}, {0, 0, 1}, 10)) << "null physics finds nothing";
  EXPECT_EQ(Prefs().GetInt("k"), 3);
  EXPECT_GT(world.clock().time(), 0.0);
}

TEST(EngineTest, TheGameJoinsThroughTheDefinition) {
  test::TestWorld w;
  EXPECT_NE(w.engine().registry().Find("Gun"), nullptr);
  EXPECT_NE(w.engine().verbs().Find("fire"), nullptr);
  EXPECT_NE(w.engine().verbs().Find("hit"), nullptr);
}

TEST(EngineTest, TwoEnginesOneAfterTheOtherShareNothing) {
  test::TempDir empty;  // no clips here
  {
    EngineDef def;
    def.soundFolder = empty.path().string();
    Engine first(std::move(def));
    log::Info("first engine's line");
    analytics::LogEvent("first_event");
    toast::Show("first toast", toast::kShort);
    EXPECT_TRUE(OpenUrl("https://example.org/first"));
    quitplugin::Exit();
    // A failed lookup is remembered by the device that made it...
    EXPECT_EQ(first.audio().FindClip("gunshot"), nullptr);
    EXPECT_EQ(first.audio().FindClip("gunshot"), nullptr);
    first.world().CreateObject("Left behind");
    EXPECT_FALSE(log::Captured().empty());
  }
  EXPECT_EQ(Engine::Current(), nullptr);
  EXPECT_EQ(World::Current(), nullptr);

  EngineDef def;
  def.soundFolder = PF_ASSET_DIR "/sounds";
  Engine second(std::move(def));
  EXPECT_TRUE(log::Captured().empty());
  EXPECT_TRUE(analytics::Captured().empty());
  EXPECT_TRUE(toast::Captured().empty());
  EXPECT_TRUE(url::Requests().empty());
  EXPECT_TRUE(quitplugin::Captured().empty());
  EXPECT_EQ(second.world().objectCount(), 0u);
  EXPECT_TRUE(second.world().Roots().empty());
  // ...but not by the next engine's, which reads its own folder.
  EXPECT_NE(second.audio().FindClip("gunshot"), nullptr);
  EXPECT_EQ(second.audio().soundFolder(), PF_ASSET_DIR "/sounds");
}

TEST(EngineTest, PhysicsGoesBeforeTheWorldAndAudioAfterIt) {
  // Objects destroyed with the world stop their voices and leave physics without a crash
  // (ASan would see a device used after it was freed).
  EngineDef def = test::TestWorld::WithBullet();
  auto engine = std::make_unique<Engine>(std::move(def));
  ObjectHandle o = engine->world().CreateObject("Speaker");
  o->AddComponent<BoxCollider>();
  auto* source = o->AddComponent<AudioSource>();
  source->clip = "music";
  source->loop = true;
  source->Play();
  engine->world().Frame(1.0 / 60);
  EXPECT_TRUE(source->isPlaying());
  engine.reset();
  EXPECT_EQ(Engine::Current(), nullptr);
}

}  // namespace
}  // namespace pf
