// The background music across scene loads: one persistent "bgSound" object whose voice keeps
// playing through loads, and a copy made by re-entering the menu that removes itself unheard.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "audio/AudioTestSupport.h"
#include "menu/PersistentSingleton.h"
#include "platform/Audio.h"

namespace pf {
namespace {

class AudioSceneTest : public ::testing::Test {
 protected:
  AudioSceneTest() {
    w->AddScene({0, "menu", [] {
                   ObjectHandle music = scene::CreateObject("bgSound");
                   auto* source = music->AddComponent<AudioSource>();
                   source->clip = "music";
                   source->loop = true;
                   music->AddComponent<PersistentSingleton>()->bg = music;
                   auto* click = scene::CreateObject("menuClicks")->AddComponent<AudioSource>();
                   click->clip = "click";
                   return true;
                 }});
    w->AddScene({1, "level", [] {
                   scene::CreateObject("levelRoot");
                   return true;
                 }});
  }

  std::vector<VoiceId> MusicVoices() {
    std::vector<VoiceId> out;
    for (VoiceId id : audio.voices())
      if (audio.State(id)->clip == "music") out.push_back(id);
    return out;
  }

  test::TestWorld w;
  AudioDevice& audio = w.audio();
};

TEST_F(AudioSceneTest, MusicPlaysOnThroughSceneLoadsAndACopyRemovesItself) {
  ASSERT_TRUE(w->LoadNow(0));
  ObjectHandle music = scene::Find("bgSound");
  ASSERT_TRUE(music.valid());
  AudioSource* source = music->GetComponent<AudioSource>();
  w.Seconds(1.0);
  ASSERT_EQ(MusicVoices().size(), 1u);
  VoiceId voice = MusicVoices().front();

  ASSERT_TRUE(w->RequestLoad(1));
  w.Frame();
  EXPECT_EQ(scene::ActiveSceneIndex(), 1);
  EXPECT_FALSE(scene::Find("menuClicks").valid());
  ASSERT_TRUE(music.valid()) << "the music object survives the load";
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(MusicVoices(), std::vector<VoiceId>{voice}) << "the same voice, not restarted";
  w.Seconds(2.0);

  ASSERT_TRUE(w->RequestLoad(0));  // back to the menu: its scene makes a second music object
  w.Frames(2);
  EXPECT_EQ(scene::FindObjectsOfType<PersistentSingleton>().size(), 1u);
  EXPECT_EQ(scene::Find("bgSound"), music) << "the first object is the one kept";
  EXPECT_EQ(MusicVoices(), std::vector<VoiceId>{voice}) << "exactly one music voice";
  // Started at the first load; the clip is 8 s and loops, so after ~3 s it is near 3 s in.
  EXPECT_NEAR(source->time(), 3.0 + 2 * test::TestWorld::kFrame, 0.05);
  EXPECT_TRUE(scene::Find("menuClicks").valid());
}

}  // namespace
}  // namespace pf
