#pragma once
// A silent audio backend installed for the life of a test, with clips of exact lengths.
// Declare it before the TestWorld so the world (and its sources) goes first.
#include <cstdint>
#include <string>

#include "engine/audio/AudioService.h"
#include "engine/audio/NullAudio.h"

namespace pf::test {

// A mono 16-bit clip of silence lasting exactly `seconds` at 1000 frames per second.
inline AudioClip SilentClip(std::string name, double seconds) {
  AudioClip clip;
  clip.name = std::move(name);
  clip.sampleRate = 1000;
  clip.samples.assign(static_cast<size_t>(seconds * 1000) * 2, 0);
  return clip;
}

class ScopedAudio {
 public:
  explicit ScopedAudio(AudioBackend& backend) : backend_(backend) {
    SetSoundFolder(PF_ASSET_DIR "/sounds");
    SetCurrentAudio(&backend_);
  }
  ~ScopedAudio() { SetCurrentAudio(nullptr); }
  ScopedAudio(const ScopedAudio&) = delete;
  ScopedAudio& operator=(const ScopedAudio&) = delete;

 private:
  AudioBackend& backend_;
};

}  // namespace pf::test
