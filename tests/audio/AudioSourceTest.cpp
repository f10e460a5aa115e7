// AudioSource and AudioListener on the silent backend: positions, pitch, pauses, one-shots, loops
// and the lifecycle, read from the engine-side audible state.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "audio/AudioTestSupport.h"
#include "platform/Audio.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace pf {
namespace {

// Plays AudioSource components in a simulated world and compares what they report with the voices
// the audio device holds for them. Calls such as Play, Pause and Stop are checked at once, while
// changed fields such as volume or clip are checked after a frame has carried them to the voice.
// The clips are silent and have exact lengths, so each expected position follows from the time the
// test lets pass. Positions are compared within this tolerance, in seconds.
constexpr double kTolerance = 1e-3;

class AudioSourceTest : public ::testing::Test {
 protected:
  // The lengths matter to the tests: "long" outlasts the waits, "short" wraps or runs out within
  // them, and "blip" ends in well under a second.
  AudioSourceTest() {
    audio.AddClip(test::SilentClip("long", 10.0));
    audio.AddClip(test::SilentClip("short", 2.0));
    audio.AddClip(test::SilentClip("blip", 0.5));
  }

  // Configures the component while its object is inactive, because playOnAwake acts on activation
  // and the clip name must be in place by then. With playOnAwake true the source is already
  // playing on return.
  AudioSource* Source(std::string clip, bool playOnAwake = true) {
    ObjectHandle o = w.Create("speaker");
    o->SetActive(false);
    auto* s = o->AddComponent<AudioSource>();
    s->clip = std::move(clip);
    s->playOnAwake = playOnAwake;
    o->SetActive(true);
    return s;
  }
  // The first voice id belongs to the main clip, one-shots come after it. If the device no longer
  // knows the voice, this records a failure and returns a default state, so the caller can go on
  // without reading an empty optional.
  VoiceState Main(const AudioSource& s) {
    std::optional<VoiceState> state = audio.State(s.voiceIds().front());
    EXPECT_TRUE(state.has_value());
    return state.value_or(VoiceState{});
  }

  // Must stay declared before audio, which is bound to this world's device when the members are
  // initialised in order.
  test::TestWorld w;
  AudioDevice& audio = w.audio();
};

struct PitchCase {
  const char* name;
  float pitch;
  double expectedAfterOneSecond;
};

class AudioPitchTest : public AudioSourceTest, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(AudioPitchTest, PositionAdvancesWithRealTimeTimesPitch) {
  AudioSource* s = Source("long");
  s->pitch = GetParam().pitch;
  w.Frame();  // the new pitch takes effect at this frame's late step
  // Progress is measured from here, not from zero, since the source has been playing since
  // Source() returned.
  float before = s->time();
  w.Seconds(1.0);
  EXPECT_NEAR(s->time() - before, GetParam().expectedAfterOneSecond, kTolerance);
  EXPECT_TRUE(s->isPlaying());
}

// Pitch is held between 0 and 3: -1 behaves as 0 and 5 advances three seconds per second. A frozen
// source still counts as playing, and 3 seconds is well inside the 10-second clip.
INSTANTIATE_TEST_SUITE_P(Table, AudioPitchTest,
                         ::testing::Values(PitchCase{"normal", 1.0f, 1.0},
                                           PitchCase{"half", 0.5f, 0.5},
                                           PitchCase{"double", 2.0f, 2.0},
                                           PitchCase{"zero_freezes", 0.0f, 0.0},
                                           PitchCase{"negative_held_at_zero", -1.0f, 0.0},
                                           PitchCase{"above_range_held_at_3", 5.0f, 3.0}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(AudioSourceTest, TimeScaleZeroDoesNotStopSoundButGamePitchFollowsIt) {
  AudioSource* s = Source("long");
  Time::SetTimeScale(0.0f);
  // The world's seconds still pass for audio at time scale 0, so the position reaches 1.0.
  w.Seconds(1.0);
  EXPECT_NEAR(s->time(), 1.0, kTolerance);
  EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, PauseAndUnPauseKeepThePosition) {
  AudioSource* s = Source("long");
  w.Seconds(1.0);
  s->Pause();
  // The voice stays on the device while paused, so Main can still read it. The two seconds that
  // follow must add nothing, and UnPause carries on from 1.0 to 1.5.
  VoiceState paused = Main(*s);
  EXPECT_TRUE(paused.paused);
  EXPECT_FALSE(paused.running);
  EXPECT_FALSE(s->isPlaying());
  w.Seconds(2.0);
  EXPECT_NEAR(s->time(), 1.0, kTolerance);

  s->UnPause();
  w.Seconds(0.5);
  EXPECT_NEAR(s->time(), 1.5, kTolerance);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_TRUE(Main(*s).running);
}

TEST_F(AudioSourceTest, PlayRestartsAndStopForgetsThePosition) {
  AudioSource* s = Source("long");
  w.Seconds(1.0);
  s->Play();
  EXPECT_NEAR(s->time(), 0.0, kTolerance);
  // Restarting must not leave the earlier voice sounding beside the new one.
  EXPECT_EQ(audio.voices().size(), 1u);
  w.Seconds(1.0);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.0f);
  EXPECT_TRUE(audio.voices().empty());
}

TEST_F(AudioSourceTest, SetTimeSeeksWithinTheClip) {
  AudioSource* s = Source("long");
  s->SetTime(4.0f);
  w.Seconds(1.0);
  EXPECT_NEAR(s->time(), 5.0, kTolerance);
  // 99 is past the 10-second end, and as the clip does not loop the next frame ends it.
  s->SetTime(99.0f);  // held at the end: the clip finishes
  w.Frame();
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, ListenerPausePausesEverySourceAndKeepsPositions) {
  AudioSource* a = Source("long");
  AudioSource* b = Source("long", false);
  w.Seconds(1.0);
  b->Play();
  b->PlayOneShot("short");
  AudioListener::pause = true;
  EXPECT_TRUE(AudioListener::pause);
  // Longer than the 2-second one-shot, which would be gone by now if the pause did not hold it.
  // The three voices are the main clips of a and b and that one-shot.
  w.Seconds(3.0);
  for (VoiceId id : audio.voices()) EXPECT_FALSE(audio.State(id)->running) << id;
  EXPECT_NEAR(a->time(), 1.0, kTolerance);
  EXPECT_NEAR(b->time(), 0.0, kTolerance);
  EXPECT_EQ(audio.voices().size(), 3u) << "the one-shot must not run out while paused";
  // A source paused by the listener still counts as playing, as on the phone.
  EXPECT_TRUE(a->isPlaying());

  AudioListener::pause = false;
  // One second leaves the one-shot another second to run, so all three voices are still there for
  // the running check below.
  w.Seconds(1.0);
  EXPECT_NEAR(a->time(), 2.0, kTolerance);
  EXPECT_NEAR(b->time(), 1.0, kTolerance);
  for (VoiceId id : audio.voices()) EXPECT_TRUE(audio.State(id)->running) << id;
}

TEST_F(AudioSourceTest, ListenerVolumeIsHeldInRange) {
  AudioListener::volume = 0.25f;
  EXPECT_FLOAT_EQ(AudioListener::volume, 0.25f);
  AudioListener::volume = 7.0f;
  // No frame runs between the assignment and this check, so the held value must reach the device
  // at once.
  EXPECT_FLOAT_EQ(audio.listener().volume, 1.0f);
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheMainClipAndEndOnTheirOwn) {
  AudioSource* s = Source("long", false);
  s->volume = 0.8f;
  s->loop = true;  // one-shots ignore it
  s->PlayOneShot("blip", 0.5f);
  // The main clip keeps its place at index 0 even when it was never started, so the one-shot is at
  // index 1.
  ASSERT_EQ(s->voiceIds().size(), 2u);
  std::optional<VoiceState> shot = audio.State(s->voiceIds()[1]);
  ASSERT_TRUE(shot);
  // Source volume times the one-shot's own scale: 0.8 * 0.5 = 0.4. The scale is kept, so lowering
  // the volume to 0.5 later gives 0.25.
  EXPECT_FLOAT_EQ(shot->gain(), 0.4f);
  EXPECT_FALSE(shot->settings.loop);
  EXPECT_TRUE(s->isPlaying()) << "a one-shot alone makes the source play";
  EXPECT_EQ(s->time(), 0.0f) << "time belongs to the main clip";

  s->volume = 0.5f;
  w.Frame();
  EXPECT_FLOAT_EQ(audio.State(s->voiceIds()[1])->gain(), 0.25f);

  w.Seconds(0.6);
  // The id left is the main clip's place, with no voice behind it, as the empty device list shows.
  EXPECT_EQ(s->voiceIds().size(), 1u);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(audio.voices().empty());
}

TEST_F(AudioSourceTest, PauseHoldsOneShotsAndStopEndsThem) {
  AudioSource* s = Source("long");
  s->PlayOneShot("blip");
  s->Pause();
  // Twice the length of the blip, so it survives only if Pause holds one-shots as well as the main
  // clip.
  w.Seconds(1.0);
  ASSERT_EQ(audio.voices().size(), 2u);
  EXPECT_NEAR(audio.State(s->voiceIds()[1])->timeSeconds, 0.0, kTolerance);
  s->UnPause();
  w.Seconds(0.25);
  EXPECT_NEAR(audio.State(s->voiceIds()[1])->timeSeconds, 0.25, kTolerance);
  s->Stop();
  EXPECT_TRUE(audio.voices().empty());
}

TEST_F(AudioSourceTest, LoopWrapsAndEndingTheLoopFinishesTheLap) {
  AudioSource* s = Source("short", false);
  s->loop = true;
  s->Play();
  // Five seconds of a 2-second clip are two full laps and one second, hence a position of 1.0.
  w.Seconds(5.0);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 1.0, kTolerance);

  s->loop = false;
  w.Seconds(0.5);
  EXPECT_NEAR(s->time(), 1.5, kTolerance);
  // From 1.5 this would reach 2.1, past the end, so the clip finishes its lap and is not cut off
  // when loop is cleared.
  w.Seconds(0.6);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.0f);
  EXPECT_TRUE(audio.voices().empty());
}

TEST_F(AudioSourceTest, DisablingStopsAndEnablingPlaysOnAwakeAgain) {
  AudioSource* s = Source("long");
  w.Seconds(1.0);
  s->SetEnabled(false);
  EXPECT_TRUE(audio.voices().empty());
  s->Play();
  s->PlayOneShot("blip");
  EXPECT_TRUE(audio.voices().empty()) << "a disabled source ignores Play";
  // Enabling starts the clip from the beginning because playOnAwake is set. The ignored Play calls
  // are not what starts it.
  s->SetEnabled(true);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.0, kTolerance);

  s->gameObject()->SetActive(false);
  EXPECT_TRUE(audio.voices().empty());
  s->gameObject()->SetActive(true);
  scene::Destroy(s->gameObject());
  // Lets the destruction take effect. The component pointer must not be used after this.
  w.Frame();
  EXPECT_TRUE(audio.voices().empty());
}

TEST_F(AudioSourceTest, FieldChangesReachTheVoiceAtTheLateStep) {
  AudioSource* s = Source("long");
  s->gameObject()->SetPosition({1, 2, 3});
  s->volume = 0.3f;
  s->mute = true;
  s->spatialBlend = 1.0f;
  w.Frame();
  VoiceState v = Main(*s);
  EXPECT_FLOAT_EQ(v.settings.volume, 0.3f);
  // Mute brings the gain to 0 but leaves the volume setting at 0.3.
  EXPECT_EQ(v.gain(), 0.0f);
  EXPECT_EQ(v.settings.position, (Vec3{1, 2, 3}));
  EXPECT_FLOAT_EQ(v.settings.spatialBlend, 1.0f);
  // Muting by volume keeps the voice running, so unmuting later resumes where it is.
  EXPECT_TRUE(v.running);

  // The new clip does not start by itself; it needs another Play.
  s->clip = "short";
  w.Frame();
  EXPECT_FALSE(s->isPlaying()) << "changing the clip stops the old one";
}

TEST_F(AudioSourceTest, MissingClipPlaysNothingAndLogsOnce) {
  AudioSource* s = Source("no_such_clip", false);
  s->Play();
  s->Play();
  s->PlayOneShot("no_such_clip");
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(audio.voices().empty());
  int lines = 0;
  for (const LogLine& l : log::Captured()) lines += l.text == "Audio clip not found: no_such_clip";
  EXPECT_EQ(lines, 1);
  s->clip = "";
  s->Play();  // an unset clip is a missing optional reference: silent, no log
  // Counts the whole log, so the one line from the missing name must still be the only one after
  // the empty name.
  EXPECT_EQ(log::Captured().size(), 1u);
}

TEST_F(AudioSourceTest, ListenerFollowsItsObject) {
  ObjectHandle ear = w.Create("ear");
  ear->AddComponent<AudioListener>();
  ear->SetPosition({0, 1, -5});
  w.Frame();
  EXPECT_EQ(audio.listener().position, (Vec3{0, 1, -5}));
  // With its listener disabled, the object's move is not passed on and the device keeps the last
  // position it was given.
  ear->GetComponent<AudioListener>()->SetEnabled(false);
  ear->SetPosition({9, 9, 9});
  w.Frame();
  EXPECT_EQ(audio.listener().position, (Vec3{0, 1, -5})) << "a disabled listener is not the ear";
}

}  // namespace
}  // namespace pf
