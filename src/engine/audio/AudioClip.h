#pragma once
// AudioClip: one decoded sound, as PCM samples in memory, and the WAV reader that makes it.
// Owns: its sample bytes. Invariant: a clip from ReadWav has 1 or 2 channels, 8 or 16 bits per
// sample, a positive rate, and a whole number of frames in `samples`.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace pf {

struct AudioClip {
  std::string name;
  int sampleRate = 22050;
  int channels = 1;
  int bitsPerSample = 16;
  std::vector<uint8_t> samples;  // 8-bit unsigned or 16-bit signed little-endian, interleaved

  int frameBytes() const { return channels * bitsPerSample / 8; }
  double lengthSeconds() const {
    if (sampleRate <= 0 || frameBytes() <= 0) return 0.0;
    return static_cast<double>(samples.size() / static_cast<size_t>(frameBytes())) / sampleRate;
  }
};

// Parses a RIFF/WAVE file holding uncompressed PCM; nullopt when the bytes are not one we play.
std::optional<AudioClip> ReadWav(std::span<const uint8_t> bytes, std::string name);
// Reads and parses a regular file of at most kMaxClipFileBytes; nullopt with `problem` set ("" when
// the file does not exist, else what is wrong with it) otherwise.
std::optional<AudioClip> LoadWavFile(const std::string& path, std::string name,
                                     std::string& problem);

}  // namespace pf
