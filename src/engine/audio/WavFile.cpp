// WAV files come from our own generator, but a damaged or foreign file must still only fail the
// load: every read below is bounds-checked against the buffer.
#include <filesystem>

#include "engine/AssetFiles.h"
#include "engine/audio/AudioClip.h"

namespace pf {

namespace {
// Little-endian: the bytes 44 AC 00 00 give 0xAC44, which is 44100. The caller must have checked
// that four bytes exist at this offset.
uint32_t ReadU32(std::span<const uint8_t> b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
         uint32_t(b[at + 3]) << 24;
}
uint16_t ReadU16(std::span<const uint8_t> b, size_t at) {
  return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}
bool HasTag(std::span<const uint8_t> b, size_t at, const char* tag) {
  for (size_t i = 0; i < 4; ++i)
    if (b[at + i] != static_cast<uint8_t>(tag[i])) return false;
  return true;
}
constexpr uint16_t kFormatPcm = 1;
constexpr int kMaxSampleRate = 192000;
}  // namespace

// Walks the chunks after the 12-byte header, each a tag, a size and a body, skipping unknown ones
// until the data chunk yields the clip. A file that ends without one gives nothing.
std::optional<AudioClip> ReadWav(std::span<const uint8_t> bytes, std::string name) {
  if (bytes.size() < 12 || !HasTag(bytes, 0, "RIFF") || !HasTag(bytes, 8, "WAVE")) return {};
  AudioClip clip;
  clip.name = std::move(name);
  bool haveFormat = false;
  size_t at = 12;
  // The first test keeps the subtraction from wrapping: the padding of an odd last chunk can put
  // the offset one past the end.
  while (at <= bytes.size() && bytes.size() - at >= 8) {
    uint32_t size = ReadU32(bytes, at + 4);
    size_t body = at + 8;
    size_t available = bytes.size() - body;
    if (HasTag(bytes, at, "fmt ")) {
      if (size < 16 || available < 16) return {};
      uint16_t format = ReadU16(bytes, body);
      clip.channels = ReadU16(bytes, body + 2);
      uint32_t rate = ReadU32(bytes, body + 4);
      clip.bitsPerSample = ReadU16(bytes, body + 14);
      if (format != kFormatPcm || (clip.channels != 1 && clip.channels != 2)) return {};
      if (clip.bitsPerSample != 8 && clip.bitsPerSample != 16) return {};
      if (rate == 0 || rate > kMaxSampleRate) return {};
      clip.sampleRate = static_cast<int>(rate);
      haveFormat = true;
    } else if (HasTag(bytes, at, "data")) {
      // The frame size used below depends on the format, so samples that come before it are
      // refused.
      if (!haveFormat) return {};
      // Some writers leave the size unset when streaming; take what the file holds.
      size_t take = size < available ? size : available;
      // Cuts a partial last frame: with 4-byte frames, 1003 bytes become 1000.
      take -= take % static_cast<size_t>(clip.frameBytes());
      clip.samples.assign(bytes.begin() + static_cast<std::ptrdiff_t>(body),
                          bytes.begin() + static_cast<std::ptrdiff_t>(body + take));
      return clip;
    }
    // A skipped chunk must fit in the buffer, which also keeps the next offset within one byte of
    // its end.
    if (size > available) return {};
    at = body + size + (size & 1u);  // chunks are padded to an even length
  }
  return {};
}

std::optional<AudioClip> LoadWavFile(const std::string& path, std::string name,
                                     std::string& problem) {
  std::string bytes;
  problem = ReadSmallFile(path, kMaxClipFileBytes, bytes);
  if (!problem.empty()) {
    std::error_code ec;
    // A file that does not exist is no problem to report: the caller gets no clip and an empty
    // text, unlike a file that is there but cannot be used.
    if (!std::filesystem::exists(path, ec)) problem.clear();
    return {};
  }
  std::optional<AudioClip> clip = ReadWav(
      std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), std::move(name));
  if (!clip) problem = "is not a WAV file we play (PCM, 8 or 16 bits, mono or stereo)";
  return clip;
}

}  // namespace pf
