// Choosing the audio backend: a missing device falls back to silence with one log line, and the
// OpenAL path runs on OpenAL's own null output.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "TestWorld.h"
#include "audio/AudioTestSupport.h"
#include "engine/audio/AudioService.h"
#include "engine/backends/openal/OpenAlAudio.h"
#include "platform/Audio.h"
#include "platform/Log.h"

namespace pf {
namespace {

int CountLines(std::string_view text) {
  int n = 0;
  for (const LogLine& l : log::Captured()) n += l.text == text;
  return n;
}

TEST(AudioBackendSelectTest, NoDeviceFallsBackToSilenceAndLogsOnce) {
  int attempts = 0;
  EngineDef def = test::TestWorld::Def();
  def.audio = [&] {
    return SelectAudioBackend(true, [&] {
      ++attempts;
      return std::unique_ptr<AudioDevice>();
    });
  };
  test::TestWorld w{std::move(def)};
  EXPECT_STREQ(w.audio().name(), "null");
  EXPECT_EQ(attempts, 1);

  // The silent device then plays a scene without saying anything more.
  auto* s = w.Create("speaker")->AddComponent<AudioSource>();
  s->clip = "gunshot";
  s->Play();
  s->PlayOneShot("coin");
  EXPECT_TRUE(s->isPlaying());
  w.Seconds(1.0);
  EXPECT_FALSE(s->isPlaying()) << "both clips are shorter than a second";
  EXPECT_EQ(CountLines(kNoSoundDeviceLog), 1);
  EXPECT_EQ(log::Captured().size(), 1u);
}

TEST(AudioBackendSelectTest, HeadlessRunsDoNotTryTheDevice) {
  test::TestWorld w;
  bool tried = false;
  std::unique_ptr<AudioDevice> audio = SelectAudioBackend(false, [&] {
    tried = true;
    return std::unique_ptr<AudioDevice>();
  });
  EXPECT_STREQ(audio->name(), "null");
  EXPECT_FALSE(tried);
  EXPECT_EQ(CountLines(kNoSoundDeviceLog), 0);
}

TEST(AudioBackendSelectTest, TheDefaultSilentDeviceKeepsEverySourcesState) {
  test::TestWorld w;
  auto* s = w.Create("speaker")->AddComponent<AudioSource>();
  s->clip = "music";
  s->Play();
  w.Seconds(1.0);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 1.0, 1e-3);
  EXPECT_STREQ(CurrentAudio().name(), "null");
}

// Counts what the base class tells a device about the listener.
class ListenerCountingAudio final : public AudioDevice {
 public:
  const char* name() const override { return "counting"; }
  int listenerChanges = 0;

 protected:
  void OnListenerChanged(const ListenerState&) override { ++listenerChanges; }
};

TEST(AudioListenerPoseTest, TheDeviceHearsOfTheEarOnlyWhenItMoves) {
  EngineDef def = test::TestWorld::Def();
  def.audio = [] { return std::make_unique<ListenerCountingAudio>(); };
  test::TestWorld w{std::move(def)};
  auto& audio = dynamic_cast<ListenerCountingAudio&>(w.audio());
  ObjectHandle ear = w.Create("ear");
  ear->AddComponent<AudioListener>();
  ear->SetPosition({1, 2, 3});
  w.Frames(10);
  EXPECT_EQ(audio.listenerChanges, 1);
  ear->SetEulerAngles({0, 90, 0});
  w.Frames(3);
  EXPECT_EQ(audio.listenerChanges, 2);
  EXPECT_EQ(audio.listener().position, (Vec3{1, 2, 3}));
  EXPECT_EQ(audio.listener().rotation, ear->rotation());
}

// OpenAL reads its driver list once per process, so this must be the first OpenAL use here.
TEST(OpenAlAudioTest, RealBackendPlaysOnTheNullOutput) {
  setenv("ALSOFT_DRIVERS", "null", 1);
  EngineDef def = test::TestWorld::Def();
  def.audio = [] { return OpenAlAudio::Open(); };
  test::TestWorld w{std::move(def)};
  auto* device = dynamic_cast<OpenAlAudio*>(&w.audio());
  if (!device) GTEST_SKIP() << "OpenAL could not open even its null output";
  using Source = OpenAlAudio::SourceState;

  auto* s = w.Create("speaker")->AddComponent<AudioSource>();
  s->clip = "music";
  s->loop = true;
  s->spatialBlend = 1.0f;
  s->Play();
  VoiceId voice = s->voiceIds().front();
  ASSERT_NE(voice, 0u);
  EXPECT_EQ(device->sourceState(voice), Source::kPlaying);
  w.Seconds(0.5);
  EXPECT_NEAR(s->time(), 0.5, 1e-3);

  s->Pause();
  EXPECT_EQ(device->sourceState(voice), Source::kPaused);
  s->UnPause();
  EXPECT_EQ(device->sourceState(voice), Source::kPlaying);
  AudioListener::pause = true;
  EXPECT_EQ(device->sourceState(voice), Source::kPaused);
  AudioListener::pause = false;
  s->pitch = 0.0f;  // frozen in the engine state, so paused on the device
  w.Frame();
  EXPECT_EQ(device->sourceState(voice), Source::kPaused);

  s->Stop();
  EXPECT_EQ(device->sourceState(voice), Source::kNone);
}

}  // namespace
}  // namespace pf
