/*
 * Plays one main voice and a list of one-shot voices on the current audio device, keeping only the
 * voice ids the device returns; an id of 0 stands for no voice. Settings are built afresh from the
 * component's fields when a voice starts and again on each LateUpdate, so a changed volume or
 * position reaches voices already playing. Nothing starts unless the source is on, which OnEnable
 * sets and OnDisable clears after stopping its voices.
 */
#include <algorithm>

#include "engine/audio/AudioService.h"
#include "platform/Audio.h"
#include "platform/GameObject.h"

namespace pf {

namespace {
VoiceSettings SettingsOf(const AudioSource& s, const GameObject& o, float volumeScale, bool loop) {
  VoiceSettings v;
  v.volume = s.volume * volumeScale;
  v.pitch = s.pitch;
  v.loop = loop;
  v.mute = s.mute;
  v.spatialBlend = s.spatialBlend;
  v.position = o.position();
  return v;
}

// A voice the device no longer knows counts as finished, so its id is dropped instead of being
// held for good.
bool VoiceFinished(uint32_t id) {
  std::optional<VoiceState> state = CurrentAudio().State(id);
  return !state || state->finished;
}
}  // namespace

bool AudioSource::playable() const {
  return on_ && isActiveAndEnabled();
}

void AudioSource::Play() {
  if (!playable()) return;
  AudioDevice& audio = CurrentAudio();
  audio.Stop(mainVoice_);
  mainVoice_ = audio.Start(clip, SettingsOf(*this, object(), 1.0f, loop));
  // A failed start leaves no voice and an empty clip name, so the two fields agree.
  mainClip_ = mainVoice_ ? clip : std::string();
}

void AudioSource::PlayOneShot(const std::string& oneShotClip, float volumeScale) {
  if (!playable()) return;
  DropFinished();
  uint32_t id = CurrentAudio().Start(oneShotClip, SettingsOf(*this, object(), volumeScale, false));
  if (id) oneShots_.push_back({id, volumeScale});
}

void AudioSource::Pause() {
  AudioDevice& audio = CurrentAudio();
  // Applied first so that a main voice whose clip field has changed is stopped here instead of
  // being paused.
  ApplyFields();
  audio.SetPaused(mainVoice_, true);
  for (const OneShot& s : oneShots_) audio.SetPaused(s.voice, true);
}

void AudioSource::UnPause() {
  AudioDevice& audio = CurrentAudio();
  ApplyFields();
  audio.SetPaused(mainVoice_, false);
  for (const OneShot& s : oneShots_) audio.SetPaused(s.voice, false);
}

void AudioSource::Stop() {
  AudioDevice& audio = CurrentAudio();
  audio.Stop(mainVoice_);
  for (const OneShot& s : oneShots_) audio.Stop(s.voice);
  mainVoice_ = 0;
  mainClip_.clear();
  oneShots_.clear();
}

bool AudioSource::isPlaying() const {
  AudioDevice& audio = CurrentAudio();
  auto playing = [&](uint32_t id) {
    std::optional<VoiceState> s = audio.State(id);
    return s && !s->finished && !s->paused;
  };
  if (playing(mainVoice_)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(),
                     [&](const OneShot& s) { return playing(s.voice); });
}

float AudioSource::time() const {
  std::optional<VoiceState> s = CurrentAudio().State(mainVoice_);
  if (!s || s->finished) return 0.0f;
  return static_cast<float>(s->timeSeconds);
}

void AudioSource::SetTime(float seconds) {
  CurrentAudio().Seek(mainVoice_, seconds);
}

std::vector<uint32_t> AudioSource::voiceIds() const {
  // The main voice's id comes first, even when it is 0.
  std::vector<uint32_t> ids{mainVoice_};
  for (const OneShot& s : oneShots_) ids.push_back(s.voice);
  return ids;
}

void AudioSource::OnEnable() {
  // Must be set before Play, which does nothing while playable() is false.
  on_ = true;
  if (playOnAwake) Play();
}

void AudioSource::LateUpdate() {
  DropFinished();
  ApplyFields();
}

void AudioSource::OnDisable() {
  Stop();
  on_ = false;
}

void AudioSource::ApplyFields() {
  if (!playable()) return;
  AudioDevice& audio = CurrentAudio();
  // The clip field changed under a running voice: the old sound stops, and the new clip waits for
  // the next Play.
  if (mainVoice_ && clip != mainClip_) {
    audio.Stop(mainVoice_);
    mainVoice_ = 0;
    mainClip_.clear();
  }
  if (mainVoice_) audio.Apply(mainVoice_, SettingsOf(*this, object(), 1.0f, loop));
  for (const OneShot& s : oneShots_)
    audio.Apply(s.voice, SettingsOf(*this, object(), s.volumeScale, false));
}

void AudioSource::DropFinished() {
  AudioDevice& audio = CurrentAudio();
  if (mainVoice_ && VoiceFinished(mainVoice_)) {
    audio.Stop(mainVoice_);
    mainVoice_ = 0;
    mainClip_.clear();
  }
  std::erase_if(oneShots_, [&](const OneShot& s) {
    if (!VoiceFinished(s.voice)) return false;
    audio.Stop(s.voice);
    return true;
  });
}

}  // namespace pf
