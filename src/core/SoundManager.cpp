/*
 * Applies the stored sound switch as a volume of 0 or 1 on the music source and the listed effect
 * sources, and pauses, resumes or plays those sources on request. Start reads the switch and sets
 * mute, which PauseSounds and UnPauseSounds consult before touching the music. SetSoundValue only
 * stores the preference, so nothing is heard to change until MuteSound or PlaySound is called.
 */
#include "core/SoundManager.h"

#include "core/PrefKeys.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace pf {
namespace sound {

// Null both when the object is absent and when it carries no AudioSource.
AudioSource* Music() {
  GameObject* music = scene::Find(kMusicObject).get();
  return music ? music->GetComponent<AudioSource>() : nullptr;
}

void SetVolumes(const std::vector<Ref<AudioSource>>& sources, float volume) {
  if (AudioSource* music = Music()) music->volume = volume;
  for (const Ref<AudioSource>& source : sources)
    if (source) source->volume = volume;
}

}  // namespace sound

namespace {

void PlayOn(const Ref<AudioSource>& source, const std::string& clip) {
  if (source) source->PlayOneShot(clip);
}

}  // namespace

void SoundManager::Start() {
  instance = RefTo(this);
  // Any non-zero value counts as on.
  if (GetSoundValue() != 0) {
    PlaySound();
    mute = false;
  } else {
    MuteSound();
    mute = true;
  }
}

int SoundManager::GetSoundValue() const {
  return prefs::GetInt(prefs::kSU);
}

void SoundManager::SetSoundValue(int val) {
  prefs::SetInt(prefs::kSU, val);
}

void SoundManager::MuteSound() {
  sound::SetVolumes(totalaudiosourses, 0.0f);
}

void SoundManager::PlaySound() {
  sound::SetVolumes(totalaudiosourses, 1.0f);
}

void SoundManager::PauseSounds() {
  // The music keeps running while paused, only silenced, so it resumes where the player left it.
  if (!mute) {
    if (AudioSource* music = sound::Music()) music->volume = 0.0f;
  }
  for (const Ref<AudioSource>& source : totalaudiosourses)
    if (source) source->Pause();
}

void SoundManager::UnPauseSounds() {
  if (!mute) {
    if (AudioSource* music = sound::Music()) music->volume = 1.0f;
  }
  for (const Ref<AudioSource>& source : totalaudiosourses)
    if (source) source->UnPause();
}

void SoundManager::MakeButtonClickSound() {
  // Clicks play through the first listed source, so the list's order matters and an empty list
  // plays nothing.
  if (!totalaudiosourses.empty()) PlayOn(totalaudiosourses[0], buttonsound);
}

void SoundManager::makepanelsound() {
  if (!totalaudiosourses.empty()) PlayOn(totalaudiosourses[0], panelsound);
}

void SoundManager::GunFiring() {
  PlayOn(firingsource, gunfire);
}

}  // namespace pf
