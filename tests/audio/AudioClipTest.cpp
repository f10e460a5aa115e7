// The WAV reader on good and damaged bytes, and the committed clips loading by name.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "TestWorld.h"
#include "audio/AudioTestSupport.h"
#include "engine/TempDir.h"
#include "engine/audio/AudioClip.h"
#include "platform/Log.h"

namespace pf {
namespace {

// Builds small WAV files in memory and feeds them to ReadWav to see which are accepted and how
// many sample bytes come back. The Put helpers append little-endian numbers and four-letter tags,
// MakeWav assembles them from a WavShape, and the table changes only the fields each case is
// about. The last tests look clips up by name through a TestWorld's audio device, which reads them
// from its sound folder.
void PutU32(std::vector<uint8_t>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutU16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
void PutTag(std::vector<uint8_t>& b, const char* tag) {
  b.insert(b.end(), tag, tag + 4);
}

struct WavShape {
  uint16_t format = 1;
  uint16_t channels = 1;
  uint32_t rate = 22050;
  uint16_t bits = 16;
  // Bytes really written, while declaredDataBytes is what the chunk header claims. Set both
  // together unless the mismatch is what the case tests.
  uint32_t dataBytes = 8;
  uint32_t declaredDataBytes = 8;
  bool junkChunkFirst = false;  // an odd-sized chunk before "fmt " tests the padding rule
  bool dataBeforeFormat = false;
};

std::vector<uint8_t> MakeWav(const WavShape& s) {
  std::vector<uint8_t> fmt, data, b;
  PutTag(fmt, "fmt ");
  PutU32(fmt, 16);
  PutU16(fmt, s.format);
  PutU16(fmt, s.channels);
  PutU32(fmt, s.rate);
  // Bytes per second, then bytes per frame: the default shape gives 22050 * 1 * 16 / 8 = 44100 and
  // 2.
  PutU32(fmt, s.rate * s.channels * s.bits / 8);
  PutU16(fmt, static_cast<uint16_t>(s.channels * s.bits / 8));
  PutU16(fmt, s.bits);
  PutTag(data, "data");
  PutU32(data, s.declaredDataBytes);
  data.insert(data.end(), s.dataBytes, 0x80);
  PutTag(b, "RIFF");
  // The RIFF size stays 0, so the readable cases also require a reader that does not rely on it.
  PutU32(b, 0);
  PutTag(b, "WAVE");
  if (s.junkChunkFirst) {
    PutTag(b, "LIST");
    PutU32(b, 3);
    // Three bytes of content and one pad byte that the size of 3 leaves out. A reader that skips
    // only the declared size lands one byte before "fmt ".
    b.insert(b.end(), {1, 2, 3, 0});
  }
  const auto& first = s.dataBeforeFormat ? data : fmt;
  const auto& second = s.dataBeforeFormat ? fmt : data;
  b.insert(b.end(), first.begin(), first.end());
  b.insert(b.end(), second.begin(), second.end());
  return b;
}

struct WavCase {
  const char* name;
  WavShape shape;
  bool readable;
  size_t sampleBytes;
};

class WavReadTest : public ::testing::TestWithParam<WavCase> {};

TEST_P(WavReadTest, ReadsPcmAndRejectsTheRest) {
  std::optional<AudioClip> clip = ReadWav(MakeWav(GetParam().shape), "c");
  ASSERT_EQ(clip.has_value(), GetParam().readable);
  if (clip) {
    EXPECT_EQ(clip->samples.size(), GetParam().sampleBytes);
    EXPECT_EQ(clip->channels, GetParam().shape.channels);
    EXPECT_EQ(clip->bitsPerSample, GetParam().shape.bits);
  }
}

// Sizes come out in whole frames: 7 bytes of 16-bit mono hold three 2-byte frames, so 6 bytes are
// kept.
INSTANTIATE_TEST_SUITE_P(
    Table, WavReadTest,
    ::testing::Values(
        WavCase{"mono16", {}, true, 8}, WavCase{"stereo8", {.channels = 2, .bits = 8}, true, 8},
        WavCase{"padded_chunk_before_format", {.junkChunkFirst = true}, true, 8},
        WavCase{"data_size_past_the_end_takes_what_is_there",
                {.dataBytes = 6, .declaredDataBytes = 1000},
                true,
                6},
        WavCase{"partial_frame_dropped", {.dataBytes = 7, .declaredDataBytes = 7}, true, 6},
        WavCase{"compressed", {.format = 2}, false, 0},
        WavCase{"six_channels", {.channels = 6}, false, 0},
        WavCase{"24_bit", {.bits = 24}, false, 0}, WavCase{"zero_rate", {.rate = 0}, false, 0},
        WavCase{"data_before_format", {.dataBeforeFormat = true}, false, 0}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(WavReadTest, EveryTruncationOfAGoodFileFailsCleanly) {
  std::vector<uint8_t> good = MakeWav({.junkChunkFirst = true});
  // The good file is 64 bytes with 8 of samples at the end, so n stops at 55, one byte short of a
  // complete data header. Cuts inside the samples are left out because a data chunk shorter than
  // declared is readable.
  for (size_t n = 0; n + 8 < good.size(); ++n) {
    std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_FALSE(ReadWav(cut, "c").has_value()) << n;
  }
  std::vector<uint8_t> notRiff = good;
  std::memcpy(notRiff.data(), "RIFX", 4);
  EXPECT_FALSE(ReadWav(notRiff, "c").has_value());
}

TEST(GameClipsTest, EveryClipLoadsByNameSmallMonoAt22kHz) {
  test::TestWorld w;
  AudioDevice& audio = w.audio();
  uintmax_t totalBytes = 0;
  for (const char* name : {"gunshot", "bolt", "shell_drop", "hit_board", "hit_bottle",
                           "balloon_pop", "click", "coin", "music", "win", "lose"}) {
    const AudioClip* clip = audio.FindClip(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_EQ(clip->sampleRate, 22050) << name;
    EXPECT_EQ(clip->channels, 1) << name;
    EXPECT_GT(clip->lengthSeconds(), 0.02) << name;
    // Sums the sizes on disk, so the limit below is on the shipped files together, 524288 bytes.
    totalBytes += std::filesystem::file_size(audio.soundFolder() + "/" + name + ".wav");
  }
  double musicSeconds = audio.FindClip("music")->lengthSeconds();
  EXPECT_GE(musicSeconds, 8.0);
  EXPECT_LE(musicSeconds, 10.0);
  EXPECT_LT(totalBytes, 512u * 1024u);
}

TEST(GameClipsTest, ADamagedClipFileIsNamedWithItsPathOnce) {
  test::TempDir sounds;
  test::TestWorld w;
  AudioDevice& audio = w.audio();
  // The folder must change before the first lookup, so that "broken" is sought in the temporary
  // directory.
  audio.SetSoundFolder(sounds.path().string());
  test::WriteBytes(sounds.File("broken.wav"), "RIFF, but cut short");
  EXPECT_EQ(audio.FindClip("broken"), nullptr);
  EXPECT_EQ(audio.FindClip("broken"), nullptr);
  const std::string expected = "Audio clip 'broken': " + sounds.File("broken.wav") +
                               " is not a WAV file we play (PCM, 8 or 16 bits, mono or stereo)";
  // Counts the whole log after two failed lookups, so the second must add nothing and the world's
  // setup must be silent too.
  ASSERT_EQ(log::Captured().size(), 1u);
  EXPECT_EQ(log::Captured()[0].text, expected);
}

}  // namespace
}  // namespace pf
