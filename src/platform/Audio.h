#pragma once
// Sound as the components see it: AudioSource plays clips named by string ("gunshot" is
// assets/sounds/gunshot.wav), AudioListener is the ear and holds the global pause and volume.
//
// AudioSource
//   Owns: one main voice (Play) and any number of one-shot voices (PlayOneShot).
//   Callbacks: OnEnable (plays when playOnAwake), LateUpdate (applies the fields to its voices,
//   follows its object's position, drops voices that ran to their end), OnDisable (stops all).
//   Invariants: a source that is not active and enabled has no voices and ignores Play and
//   PlayOneShot. Field changes (volume, pitch, mute, loop, spatialBlend) reach the voices at the
//   next operation on the source or its next LateUpdate; changing `clip` stops the main voice.
//   Positions advance with real time x pitch while playing and not paused (by the source or by
//   AudioListener::pause), so time scale 0 does not stop sound, and pitch does.
//
// AudioListener
//   Owns: nothing. Callbacks: LateUpdate (while enabled, places the ear at its object).
//   `AudioListener::pause = true` pauses every voice and keeps its position; false resumes.
//   `AudioListener::volume` (0..1) scales everything heard. Both are process-wide like the
//   engine's audio service; isPlaying is unaffected by the listener pause.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace pf {

class AudioSource : public Component {
  PF_COMPONENT(AudioSource)
 public:
  std::string clip;
  float volume = 1.0f;  // 0..1
  float pitch = 1.0f;   // 0..3; 0 freezes the sound
  bool loop = false;
  bool playOnAwake = true;
  bool mute = false;
  float spatialBlend = 0.0f;  // 0: heard flat (music, interface), 1: placed at the object

  // Starts `clip` from its beginning (restarting it when playing); one-shots are left alone.
  void Play();
  // Plays a clip once over whatever plays, at volume x volumeScale; ignores `loop`.
  void PlayOneShot(const std::string& oneShotClip, float volumeScale = 1.0f);
  // Pauses the main clip and the one-shots; UnPause resumes them from where they were.
  void Pause();
  void UnPause();
  // Stops the main clip and the one-shots.
  void Stop();

  // True while the main clip or a one-shot plays and is not paused by this source.
  bool isPlaying() const;
  // Position of the main clip in seconds (0 when it does not play).
  float time() const;
  void SetTime(float seconds);
  // Engine-side handles of the voices (main first, 0 when none), for reading the audible state.
  std::vector<uint32_t> voiceIds() const;

  void OnEnable() override;
  void LateUpdate() override;
  void OnDisable() override;

  static void Describe(TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::clip)
        .AssetName()
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("mute", &AudioSource::mute)
        .Field("spatialBlend", &AudioSource::spatialBlend)
        .Op("Play", &AudioSource::Play)
        .Op("PlayOneShot", &AudioSource::PlayOneShotAtFullVolume)
        .Op("Pause", &AudioSource::Pause)
        .Op("UnPause", &AudioSource::UnPause)
        .Op("Stop", &AudioSource::Stop);
  }

 private:
  struct OneShot {
    uint32_t voice = 0;
    float volumeScale = 1.0f;
  };
  void PlayOneShotAtFullVolume(const std::string& oneShotClip) { PlayOneShot(oneShotClip); }
  void ApplyFields();
  void DropFinished();
  bool playable() const;

  uint32_t mainVoice_ = 0;
  std::string mainClip_;  // the clip the main voice plays
  std::vector<OneShot> oneShots_;
  bool on_ = false;  // between OnEnable and OnDisable
};

class AudioListener : public Component {
  PF_COMPONENT(AudioListener)
 public:
  // Reads and writes like a bool; writing pauses or resumes every voice.
  class PauseSwitch {
   public:
    PauseSwitch& operator=(bool paused);
    operator bool() const;  // NOLINT: reads like the flag it stands for
  };
  // Reads and writes like a float in [0, 1].
  class VolumeLevel {
   public:
    VolumeLevel& operator=(float level);
    operator float() const;  // NOLINT: reads like the level it stands for
  };
  static inline PauseSwitch pause;
  static inline VolumeLevel volume;

  void LateUpdate() override;
};

}  // namespace pf
