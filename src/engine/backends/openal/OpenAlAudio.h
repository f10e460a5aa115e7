#pragma once
// OpenAlAudio: plays the base class's voices on the default OpenAL output device.
// Owns: the device, its context, one buffer per clip and one source per voice.
// Callbacks: the AudioDevice hooks; everything runs on the main thread.
// Invariants: the engine-side state in AudioDevice is the truth; a voice whose source could not
// be made (the device's limit) still plays in the engine state, silently, logged once. The world
// is left-handed and OpenAL right-handed, so z is mirrored on the way in.
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"

namespace pf {

class OpenAlAudio final : public AudioDevice {
 public:
  // The default device, or nullptr when none can be opened.
  static std::unique_ptr<OpenAlAudio> Open();
  ~OpenAlAudio() override;

  const char* name() const override { return "openal"; }
  // The device's own name, for the start-up log.
  const std::string& deviceName() const { return deviceName_; }
  // What the device does with a voice's source (kNone: the voice has no source).
  enum class SourceState { kNone, kInitial, kPlaying, kPaused, kStopped };
  SourceState sourceState(VoiceId id) const;

 private:
  struct DeviceHandles;
  explicit OpenAlAudio(std::unique_ptr<DeviceHandles> handles);

  void OnClipAdded(const AudioClip& clip) override;
  void OnVoiceStarted(VoiceId id, const AudioClip& clip, const VoiceState& state) override;
  void OnVoiceChanged(VoiceId id, const VoiceState& state) override;
  void OnVoiceSeeked(VoiceId id, double seconds) override;
  void OnVoiceStopped(VoiceId id) override;
  void OnListenerChanged(const ListenerState& listener) override;
  void PlaceSource(unsigned source, const VoiceState& state) const;

  std::unique_ptr<DeviceHandles> handles_;
  std::string deviceName_;
  std::map<std::string, unsigned> buffers_;
  std::map<VoiceId, unsigned> sources_;
  bool sourceLimitLogged_ = false;
};

}  // namespace pf
