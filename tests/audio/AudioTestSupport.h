#pragma once
// Clips of exact lengths for the audio tests (the world's silent device plays them).
#include <cstdint>
#include <string>

#include "engine/audio/AudioClip.h"

namespace pf::test {

// A mono 16-bit clip of silence lasting exactly `seconds` at 1000 frames per second.
inline AudioClip SilentClip(std::string name, double seconds) {
  AudioClip clip;
  clip.name = std::move(name);
  clip.sampleRate = 1000;
  clip.samples.assign(static_cast<size_t>(seconds * 1000) * 2, 0);
  return clip;
}

}  // namespace pf::test
