// Asset names from data stay inside their folder, and asset files are read only when they are
// regular files of bounded size; the audio backend applies both when it loads a clip by name.
#include "engine/AssetFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "TestWorld.h"
#include "engine/TempDir.h"
#include "engine/audio/AudioDevice.h"
#include "platform/Log.h"

namespace pf {
namespace {

namespace fs = std::filesystem;

// Matches the text anywhere inside a captured line, so a caller may give only part of a message;
// neither the order nor the number of matching lines is checked.
bool LogHas(const std::string& part) {
  for (const LogLine& l : log::Captured())
    if (l.text.find(part) != std::string::npos) return true;
  return false;
}

TEST(AssetNames, AcceptPlainRelativeNamesOnly) {
  for (const char* good : {"coin", "facade-a-12", "ui/button_2", "a b.c", "x.wav"})
    EXPECT_EQ(AssetNameProblem(good), "") << good;
  // The name is a std::string so that it can carry a zero byte. The length 12 counts "coin", the
  // zero and the seven bytes after it; without it the name would end as plain "coin", which is
  // accepted above.
  const std::pair<std::string, const char*> kBad[] = {
      {"", "an empty asset name"},
      {"../secret", "a part starts with '.'"},
      {"a/../../b", "a part starts with '.'"},
      {"./a", "a part starts with '.'"},
      {".hidden", "a part starts with '.'"},
      {"/etc/passwd", "an empty part"},
      {"a//b", "an empty part"},
      {"a/", "an empty part"},
      {std::string("coin\0../../x", 12), "'coin\\x00../../x' is not an asset name"},
      {"a\\b", "is not an asset name (letters"},
      {"caf\xc3\xa9", "is not an asset name (letters"},
      {"line\nbreak", "'line\\x0abreak'"},
      {std::string(129, 'a'), "is longer than 128 bytes"},
  };
  for (const auto& [name, problem] : kBad) {
    const std::string got = AssetNameProblem(name);
    EXPECT_NE(got.find(problem), std::string::npos) << "'" << name << "' gave: " << got;
  }
  // The limit is inclusive: 128 bytes pass here, while the 129 in the table fail.
  EXPECT_EQ(AssetNameProblem(std::string(128, 'a')), "");
}

TEST(AssetFiles, ReadOnlyRegularFilesWithinTheBound) {
  test::TempDir dir;
  std::string out;
  test::WriteBytes(dir.File("small"), "12345");
  EXPECT_EQ(ReadSmallFile(dir.File("small"), 5, out), "");
  EXPECT_EQ(out, "12345");
  // Five bytes pass with a bound of 5 and fail with 4. The failed read also empties out, which
  // still held the bytes of the read before.
  EXPECT_EQ(ReadSmallFile(dir.File("small"), 4, out), "is larger than 4 bytes");
  EXPECT_EQ(out, "");
  EXPECT_EQ(ReadSmallFile(dir.File("missing"), 100, out), "cannot be read");
  EXPECT_EQ(ReadSmallFile(dir.path(), 100, out), "is not a regular file");
  // Devices and pipes would read without end or block: refused before any read.
  EXPECT_EQ(ReadSmallFile("/dev/zero", 100, out), "is not a regular file");
  // A plain open of a pipe for reading waits for a writer, and there is none here, so checking the
  // kind too late would hang the test.
  ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0600), 0);
  EXPECT_EQ(ReadSmallFile(dir.File("fifo"), 100, out), "is not a regular file");
  fs::create_symlink("/dev/zero", dir.File("zero"));
  EXPECT_EQ(ReadSmallFile(dir.File("zero"), 100, out), "is not a regular file");
}

TEST(AssetFiles, ClipsNamedOutsideTheSoundFolderOrUnboundedAreRefused) {
  test::TempDir root;
  fs::create_directories(root.path() / "sounds");
  // A valid clip outside the sound folder that "../" would reach.
  test::WriteBytes(root.File("outside.wav"),
                   test::ReadBytes(std::string(PF_ASSET_DIR) + "/sounds/coin.wav"));
  // The name "zero" is well formed, so the check on the file has to stop this clip, not the one on
  // the name.
  fs::create_symlink("/dev/zero", root.File("sounds/zero.wav"));
  test::TestWorld w;
  AudioDevice& audio = w.audio();
  audio.SetSoundFolder(root.File("sounds"));

  EXPECT_EQ(audio.FindClip("../outside"), nullptr);
  EXPECT_EQ(audio.FindClip(std::string_view("coin\0", 5)), nullptr);
  EXPECT_EQ(audio.FindClip("zero"), nullptr);
  // This folder has no coin.wav, so a null result alone cannot tell a refused name from a missing
  // clip; the logged reason does.
  EXPECT_TRUE(LogHas("Audio clip refused: '../outside' is not an asset name"));
  EXPECT_TRUE(LogHas("Audio clip refused: 'coin\\x00' is not an asset name"));
  EXPECT_TRUE(
      LogHas("Audio clip 'zero': " + root.File("sounds/zero.wav") + " is not a regular file"));
}

}  // namespace
}  // namespace pf
