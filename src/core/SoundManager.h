#pragma once
// SoundManager: the sound of a scene, shared by the menus (their click and panel sounds) and the
// level scenes. Applies the sound switch once on the first frame,
// silences the music and freezes the effects while the game is paused, and plays the click, panel
// and gun sounds.
//
// Owns: nothing; sources and clips are scene references, the music object is found by name.
// Callbacks: Start.
// Invariants: `mute` is fixed on the first frame for the whole scene; muting is by volume, so the
// music keeps its place; a muted level never raises the music's volume on pause or resume.
#include <string>
#include <vector>

#include "platform/Audio.h"
#include "platform/Component.h"

namespace pf {

namespace sound {
// The persistent music object, made by the main menu and kept across scenes.
inline constexpr const char* kMusicObject = "bgSound";
// The music object's source, looked up by name each time: the object outlives the scene that made
// it. Null while there is none.
AudioSource* Music();
// The sound switch mutes by volume: the music and every listed effect source get `volume`.
void SetVolumes(const std::vector<Ref<AudioSource>>& sources, float volume);
}  // namespace sound

class SoundManager : public Component {
  PF_COMPONENT(SoundManager)
 public:
  static inline Ref<SoundManager> instance;

  std::vector<Ref<AudioSource>> totalaudiosourses;
  Ref<AudioSource> firingsource;
  std::string gunfire;
  std::string buttonsound;
  std::string panelsound;
  bool mute = false;

  void Start() override;

  int GetSoundValue() const;
  void SetSoundValue(int val);
  void MuteSound();
  void PlaySound();
  void PauseSounds();
  void UnPauseSounds();
  void MakeButtonClickSound();
  void makepanelsound();
  void GunFiring();

  static void Describe(TypeBuilder<SoundManager>& t) {
    t.Field("totalaudiosourses", &SoundManager::totalaudiosourses)
        .Field("firingsource", &SoundManager::firingsource)
        .Field("gunfire", &SoundManager::gunfire)
        .Field("buttonsound", &SoundManager::buttonsound)
        .Field("panelsound", &SoundManager::panelsound)
        .Field("mute", &SoundManager::mute)
        .Op("SetSoundValue", &SoundManager::SetSoundValue)
        .Op("MuteSound", &SoundManager::MuteSound)
        .Op("PlaySound", &SoundManager::PlaySound)
        .Op("PauseSounds", &SoundManager::PauseSounds)
        .Op("UnPauseSounds", &SoundManager::UnPauseSounds)
        .Op("MakeButtonClickSound", &SoundManager::MakeButtonClickSound)
        .Op("makepanelsound", &SoundManager::makepanelsound)
        .Op("GunFiring", &SoundManager::GunFiring);
  }
};

}  // namespace pf
