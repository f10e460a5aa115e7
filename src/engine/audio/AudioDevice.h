#pragma once
// AudioDevice: the audio service behind AudioSource and AudioListener. The base class keeps the
// whole audible state of every voice (what plays, paused or not, volume, pitch, position in the
// clip, place in the world) and of the listener, so it reads the same headless as on a device; a
// device backend only mirrors that state through the protected hooks.
//
// Owns: the loaded clips (by name, loaded from its sound folder on first use) and the voices.
// Callbacks: none from the world; sources and listeners call in, and the clock is read on demand.
// Invariants:
// - a voice's position in its clip is exact at any moment: it is kept as a base position plus
//   (now - start of the current running stretch) x pitch, folded whenever pitch, pause, loop or
//   the listener pause change; real time comes from the clock (the world's by default).
// - a non-looping voice that reached its end reports `finished` until it is stopped; voices are
//   only removed by Stop (or the backend's end).
// - volume is held within [0, 1] and pitch within [0, kMaxPitch]; pitch 0 freezes the voice.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "platform/Math.h"

namespace pf {

using VoiceId = uint32_t;  // 0: no voice

struct VoiceSettings {
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool mute = false;
  float spatialBlend = 0.0f;  // 0: heard flat, 1: placed at `position`
  Vec3 position;
};

// One voice as it sounds now.
struct VoiceState {
  std::string clip;
  VoiceSettings settings;  // volume and pitch already held in range
  bool paused = false;     // paused by its source
  bool running = false;    // advancing: not paused, listener not paused, not finished
  bool finished = false;
  double timeSeconds = 0.0;  // position in the clip
  double lengthSeconds = 0.0;
  // The gain the voice is mixed at before the listener volume.
  float gain() const { return settings.mute ? 0.0f : settings.volume; }
};

struct ListenerState {
  bool paused = false;
  float volume = 1.0f;
  Vec3 position;
  Quat rotation;
};

class AudioDevice {
 public:
  static constexpr float kMaxPitch = 3.0f;

  AudioDevice();
  virtual ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  virtual const char* name() const = 0;

  // Real seconds; unset, the current world's real time since start-up (0 without a world).
  void SetClock(std::function<double()> realSeconds) { clock_ = std::move(realSeconds); }
  // Where clips are read by name (the engine sets it from EngineDef::soundFolder).
  void SetSoundFolder(std::string folder) { soundFolder_ = std::move(folder); }
  const std::string& soundFolder() const { return soundFolder_; }
  double Now() const;

  // --- clips
  // The clip of that name, loaded from soundFolder()/<name>.wav on first use; nullptr (logged once
  // per name, a damaged file with its path) when it is missing or unreadable.
  const AudioClip* FindClip(std::string_view clipName);
  // Adds or replaces a clip held in memory (generated sounds, tests).
  void AddClip(AudioClip clip);

  // --- voices
  // Starts the clip from its beginning, running; 0 when the clip cannot be found.
  VoiceId Start(std::string_view clipName, const VoiceSettings& settings);
  void Stop(VoiceId id);
  void SetPaused(VoiceId id, bool paused);
  void Apply(VoiceId id, const VoiceSettings& settings);
  // Moves to a position in the clip (held within the clip).
  void Seek(VoiceId id, double seconds);
  std::optional<VoiceState> State(VoiceId id) const;
  std::vector<VoiceId> voices() const;
  // Names of the clips started, oldest first; the oldest are dropped past kStartedClipsLimit.
  static constexpr size_t kStartedClipsLimit = 1000;
  const std::deque<std::string>& startedClips() const { return startedClips_; }

  // --- listener
  const ListenerState& listener() const { return listener_; }
  void SetListenerPaused(bool paused);
  void SetListenerVolume(float volume);
  void SetListenerPose(Vec3 position, Quat rotation);

 protected:
  // Device hooks; each is called after the base has changed its state.
  virtual void OnClipAdded(const AudioClip&) {}
  virtual void OnVoiceStarted(VoiceId, const AudioClip&, const VoiceState&) {}
  virtual void OnVoiceChanged(VoiceId, const VoiceState&) {}
  virtual void OnVoiceSeeked(VoiceId, double /*seconds*/) {}
  virtual void OnVoiceStopped(VoiceId) {}
  virtual void OnListenerChanged(const ListenerState&) {}

 private:
  struct Voice {
    std::string clip;
    double lengthSeconds = 0.0;
    VoiceSettings settings;
    bool paused = false;
    double baseSeconds = 0.0;   // position at the start of the current stretch
    double stretchStart = 0.0;  // real time that stretch began
  };
  bool Running(const Voice& v) const;
  double RawTime(const Voice& v, double now) const;
  void Fold(Voice& v, double now);
  VoiceState MakeState(const Voice& v, double now) const;
  void Changed(VoiceId id, const Voice& v);

  std::function<double()> clock_;
  std::string soundFolder_ = "assets/sounds";
  std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips_;
  std::set<std::string, std::less<>> failedClips_;
  std::map<VoiceId, Voice> voices_;
  std::deque<std::string> startedClips_;
  ListenerState listener_;
};

}  // namespace pf
