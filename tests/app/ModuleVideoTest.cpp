// The program's video device: the decoder module loads on the first video, not before; the
// pictures are the decoder's own; a missing or broken module gives a clear reason, logged once,
// and videos fail to open as with no decoder.
#include "app/ModuleVideo.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/Modules.h"
#include "engine/TempDir.h"
#include "engine/backends/ffmpeg/FfmpegModule.h"
#include "engine/backends/ffmpeg/FfmpegVideo.h"
#include "platform/Log.h"

namespace pf::app {
namespace {

const std::string kClip = PF_ASSET_DIR "/videos/promo-default.mp4";

size_t LinesContaining(const std::string& part) {
  const std::vector<LogLine>& lines = log::Captured();
  return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) {
    return l.text.find(part) != std::string::npos;
  }));
}

TEST(ModuleVideoTest, LoadsTheDecoderOnTheFirstVideoAndShowsItsPictures) {
  ModuleVideo video(ModuleFolders());
  EXPECT_FALSE(video.loaded());
  EXPECT_STREQ(video.name(), "ffmpeg (not loaded yet)");

  std::string error;
  std::unique_ptr<VideoDecoder> decoder = video.Open(kClip, {}, error);
  ASSERT_NE(decoder, nullptr) << error;
  EXPECT_TRUE(video.loaded());
  EXPECT_STREQ(video.name(), "ffmpeg");

  // The same pictures as the decoder linked in directly.
  std::unique_ptr<VideoDecoder> direct = CreateFfmpegVideo()->Open(kClip, {}, error);
  ASSERT_NE(direct, nullptr) << error;
  EXPECT_DOUBLE_EQ(decoder->frameSeconds(), direct->frameSeconds());
  for (int i = 0; i < 3; ++i) {
    VideoFrame a, b;
    ASSERT_EQ(decoder->Next(a, error), VideoDecoder::Step::kFrame) << error;
    ASSERT_EQ(direct->Next(b, error), VideoDecoder::Step::kFrame) << error;
    EXPECT_EQ(a.width, 480);
    EXPECT_EQ(a.height, 270);
    EXPECT_EQ(a.rgba, b.rgba) << "picture " << i;
  }
  // A file the decoder refuses still says why, through the module.
  EXPECT_EQ(video.Open(PF_ASSET_DIR "/videos/none.mp4", {}, error), nullptr);
  EXPECT_FALSE(error.empty());
}

TEST(ModuleVideoTest, AModuleThatCannotBeUsedFailsEveryVideoWithItsReasonLoggedOnce) {
  test::TempDir empty, broken;
  test::WriteBytes(broken.File(kVideoModuleFile), "not a shared object");
  struct Case {
    std::vector<std::string> folders;
    std::string reason;
  } cases[] = {
      {{empty.path().string()},
       std::string(kVideoModuleFile) + " is not in " + empty.path().string()},
      {{}, std::string(kVideoModuleFile) + " is not in any folder"},
      // The first folder that has the file is the one used, even when a later one would do.
      {{empty.path().string(), broken.path().string(), ModuleFolders().back()},
       broken.File(kVideoModuleFile) + " cannot be loaded: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    log::ClearCaptured();
    ModuleVideo video(c.folders);
    for (int attempt = 0; attempt < 2; ++attempt) {
      std::string error;
      EXPECT_EQ(video.Open(kClip, {}, error), nullptr);
      EXPECT_NE(error.find("the video decoder module cannot be used: " + c.reason),
                std::string::npos)
          << error;
    }
    EXPECT_FALSE(video.loaded());
    EXPECT_STREQ(video.name(), "null");
    EXPECT_EQ(LinesContaining("videos will not play"), 1u);
    EXPECT_EQ(LinesContaining(c.reason), 1u);
  }
}

}  // namespace
}  // namespace pf::app
