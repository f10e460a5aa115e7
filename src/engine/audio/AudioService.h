#pragma once
// How the audio components reach the audio device, and how an app chooses one.
#include <functional>
#include <memory>

#include "engine/audio/AudioDevice.h"

namespace pf {

// The current engine's audio device (engine/Engine.h; NullAudio unless the definition chose one).
AudioDevice& CurrentAudio();

// The text logged when no sound device could be opened and the game plays silently.
inline constexpr const char* kNoSoundDeviceLog = "Audio: no sound device, playing silently";

// Returns openDevice()'s device, or a NullAudio (logging kNoSoundDeviceLog) when it gives none.
// Without wantDevice the device is not tried.
std::unique_ptr<AudioDevice> SelectAudioBackend(
    bool wantDevice, const std::function<std::unique_ptr<AudioDevice>()>& openDevice);

// The game's choice: the default OpenAL device, else silent. Defined with the OpenAL backend
// (pf_openal), so only programs that link it may call this.
std::unique_ptr<AudioDevice> CreateAudioBackend(bool wantDevice);

}  // namespace pf
