#pragma once
// How the audio components reach the audio backend, and how the app chooses one.
// The installed backend is not owned here: the app (or a test) owns it and uninstalls it before
// destroying it. With none installed the components use a built-in silent NullAudio, so every
// scene runs and its audible state can be read whatever the app set up.
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace pf {

AudioBackend& CurrentAudio();
void SetCurrentAudio(AudioBackend* backend);  // nullptr: back to the built-in silent backend

// Where clips are loaded from by name (default "assets/sounds").
const std::string& SoundFolder();
void SetSoundFolder(std::string folder);

// The text logged when no sound device could be opened and the game plays silently.
inline constexpr const char* kNoSoundDeviceLog = "Audio: no sound device, playing silently";

// Returns openDevice()'s backend, or a NullAudio (logging kNoSoundDeviceLog) when it gives none.
// Without wantDevice the device is not tried.
std::unique_ptr<AudioBackend> SelectAudioBackend(
    bool wantDevice, const std::function<std::unique_ptr<AudioBackend>()>& openDevice);

// The game's choice: the default OpenAL device, else silent. Defined with the OpenAL backend
// (pf_openal), so only programs that link it may call this.
std::unique_ptr<AudioBackend> CreateAudioBackend(bool wantDevice);

}  // namespace pf
