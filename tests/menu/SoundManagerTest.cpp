// The level scene's sound: the switch read once, pause and resume in muted and unmuted levels.
#include <gtest/gtest.h>

#include "MenuSoundFixture.h"
#include "core/PrefKeys.h"
#include "core/SoundManager.h"

namespace pf {
namespace {

// Builds a level with one sounding effect, one gun source and a SoundManager wired to both, then
// drives the manager and reads the result from volumes, voices and one-shot lists. The stored
// switch must be written before the first frame, because the manager takes its mute state there
// and keeps it. The constructor therefore stores, builds, wires and only then runs a frame.
class LevelSoundFixture : public test::MenuSoundFixture {
 public:
  explicit LevelSoundFixture(int storedSwitch) {
    // A negative value leaves the key unwritten, so a missing switch can be tested apart from a
    // stored 0.
    if (storedSwitch >= 0) prefs::SetInt(prefs::kSU, storedSwitch);
    effect = Source(w.Create("Effects"), "click", true);  // an effect that is sounding
    gun = Source(w.Create("Gun"), "gunshot");
    ObjectHandle o = w.Create("SoundManager");
    manager = w.Add<SoundManager>(o);
    manager->totalaudiosourses = {RefTo(effect)};
    manager->firingsource = RefTo(gun);
    manager->gunfire = "gunshot";
    manager->buttonsound = "click";
    manager->panelsound = "panel";
    w.Frame();
  }
  bool EffectPaused() { return MainVoice(*effect).value_or(VoiceState{}).paused; }

  AudioSource* effect = nullptr;
  AudioSource* gun = nullptr;
  SoundManager* manager = nullptr;
};

struct LevelSoundCase {
  const char* name;
  int stored;  // -1: absent
  bool mute;
};

class LevelSoundTest : public ::testing::TestWithParam<LevelSoundCase> {};

TEST_P(LevelSoundTest, PauseAndResume) {
  const LevelSoundCase& c = GetParam();
  LevelSoundFixture f(c.stored);
  // Also the volume expected after resuming: a muted level must return to 0, not to 1.
  const float on = c.mute ? 0.0f : 1.0f;
  EXPECT_EQ(SoundManager::instance.get(), f.manager);
  EXPECT_EQ(f.manager->mute, c.mute);
  EXPECT_EQ(f.music->volume, on);
  EXPECT_EQ(f.effect->volume, on);

  f.manager->PauseSounds();
  f.w.Seconds(1.0);
  EXPECT_EQ(f.music->volume, 0.0f);
  EXPECT_TRUE(f.EffectPaused());
  // Both positions are taken one second into the pause and compared a second later. The effect
  // must not move at all, while the music must advance although its volume is 0.
  const double effectAt = f.MainVoice(*f.effect)->timeSeconds;
  const double musicAt = f.MainVoice(*f.music)->timeSeconds;
  f.w.Seconds(1.0);
  EXPECT_DOUBLE_EQ(f.MainVoice(*f.effect)->timeSeconds, effectAt) << "effects stand still";
  EXPECT_GT(f.MainVoice(*f.music)->timeSeconds, musicAt) << "the music runs on, silenced";

  f.manager->UnPauseSounds();
  f.w.Frame();
  EXPECT_EQ(f.music->volume, on);
  EXPECT_FALSE(f.EffectPaused());
  EXPECT_TRUE(f.effect->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Switch, LevelSoundTest,
                         ::testing::Values(LevelSoundCase{"On", 1, false},
                                           LevelSoundCase{"Off", 0, true},
                                           LevelSoundCase{"StoredTwoIsOn", 2, false},
                                           LevelSoundCase{"AbsentIsOff", -1, true}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(LevelSoundEffectsTest, ClipsPlayOnTheirSources) {
  LevelSoundFixture f(1);
  f.manager->MakeButtonClickSound();
  f.manager->makepanelsound();
  f.manager->GunFiring();
  // Button and panel sounds share one source, so the list also fixes their order.
  EXPECT_EQ(f.OneShots(*f.effect), (std::vector<std::string>{"click", "panel"}));
  EXPECT_EQ(f.OneShots(*f.gun), std::vector<std::string>{"gunshot"});
}

TEST(LevelSoundEffectsTest, SwitchIsReadOnceAndSetWithoutSaving) {
  LevelSoundFixture f(1);
  // Counted after setup, so only a save made by SetSoundValue could change it.
  const int saves = f.prefs->saves;
  f.manager->SetSoundValue(0);
  EXPECT_EQ(prefs::GetInt(prefs::kSU), 0);
  EXPECT_EQ(f.prefs->saves, saves);
  f.w.Frame();
  EXPECT_FALSE(f.manager->mute) << "the level keeps the state of its first frame";
}

}  // namespace
}  // namespace pf
