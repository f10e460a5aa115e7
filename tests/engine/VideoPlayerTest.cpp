// The video player on the ffmpeg decoder, headless: preparing decodes the first picture, playing
// steps pictures by game time and loops, the picture keeps its aspect inside the surface, and
// missing, damaged or cut-off files fail cleanly with their reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestWorld.h"
#include "engine/TempDir.h"
#include "engine/backends/ffmpeg/FfmpegVideo.h"
#include "engine/backends/null/NullVideo.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/Video.h"

namespace pf {
namespace {

const std::string kClip = PF_ASSET_DIR "/videos/promo-default.mp4";

class VideoPlayerTest : public ::testing::Test {
 protected:
  VideoPlayer* Player(const std::string& url = {}) {
    VideoPlayer* p = w.Add<VideoPlayer>(w.Create("Video"));
    // Without a url the player uses the shipped clip by name. Nothing is opened here; tests set
    // sizes first and then call Prepare or Play.
    if (url.empty()) {
      p->clip = "promo-default";
    } else {
      p->source = VideoSource::kUrl;
      p->url = url;
    }
    return p;
  }
  // The lookup goes through the texture name, and gives null once the player's decoder is closed.
  const VideoService::Picture* Picture(const VideoPlayer& p) {
    return w.engine().video().PictureFor(p.texture());
  }
  std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::string Write(const std::string& name, const std::string& bytes) {
    std::string path = dir.File(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  // Members are destroyed in reverse order, so the world and its open decoders go before the
  // folder with their files is removed. Keep dir ahead of w.
  test::TempDir dir;
  test::TestWorld w;
};

TEST_F(VideoPlayerTest, PrepareDecodesTheFirstPictureAtOnce) {
  VideoPlayer* p = Player();
  ASSERT_TRUE(p->Prepare()) << p->error();
  EXPECT_TRUE(p->isPrepared());
  EXPECT_FALSE(p->isPlaying());
  const VideoService::Picture* pic = Picture(*p);
  ASSERT_NE(pic, nullptr);
  EXPECT_EQ(pic->frame.width, 480);
  EXPECT_EQ(pic->frame.height, 270);
  ASSERT_EQ(pic->frame.rgba.size(), 480u * 270u * 4u);
  // The first picture is the night sky with the title: dark blue, opaque, not an empty buffer.
  const uint8_t* px = &pic->frame.rgba[(10 * 480 + 10) * 4];
  // px points at red, green, blue and alpha of column 10, row 10: byte (10 * 480 + 10) * 4 =
  // 19240.
  EXPECT_EQ(px[3], 255);
  EXPECT_GT(px[2], px[0]);
  // The picture decoded by Prepare already counts as shown.
  EXPECT_EQ(p->framesShown(), 1);
}

TEST_F(VideoPlayerTest, PictureKeepsItsAspectInsideTheSurface) {
  VideoPlayer* p = Player();
  p->renderWidth = 400;
  p->renderHeight = 400;  // a square surface: 400x225 picture, transparent bands above and below
  ASSERT_TRUE(p->Prepare()) << p->error();
  const VideoFrame& f = Picture(*p)->frame;
  ASSERT_EQ(f.width, 400);
  ASSERT_EQ(f.height, 400);
  auto alpha = [&](int x, int y) { return f.rgba[static_cast<size_t>((y * 400 + x) * 4 + 3)]; };
  // 480x270 fitted to a width of 400 is 225 rows high, leaving 175 rows, about 87 on each side.
  // Rows 10 and 390 therefore fall in the bands and row 200 in the picture.
  EXPECT_EQ(alpha(200, 10), 0);
  EXPECT_EQ(alpha(200, 390), 0);
  EXPECT_EQ(alpha(200, 200), 255);
  EXPECT_EQ(alpha(0, 200), 255);  // full width
  p->Stop();
  // The new mode is read after a stop and a fresh Prepare. Stretched, the picture covers row 10
  // too, so the pixel that was transparent is now opaque.
  p->aspectRatio = VideoAspectRatio::kStretch;
  ASSERT_TRUE(p->Prepare());
  EXPECT_EQ(Picture(*p)->frame.rgba[(10 * 400 + 200) * 4 + 3], 255);
}

TEST_F(VideoPlayerTest, PlayingStepsByGameTimeAndLoops) {
  VideoPlayer* p = Player();
  p->Play();
  ASSERT_TRUE(p->isPlaying()) << p->error();
  w.Frames(60);  // one second at 15 pictures a second
  // The first picture plus 15 steps makes 16; the margin of 1 allows for a step falling on either
  // side of the last frame.
  EXPECT_NEAR(static_cast<double>(p->framesShown()), 16, 1);
  const uint64_t version = Picture(*p)->version;
  w->clock().SetTimeScale(0);
  // At normal speed these 30 frames would bring seven or so new pictures.
  w.Frames(30);
  EXPECT_EQ(Picture(*p)->version, version);  // a paused game holds the picture
  w->clock().SetTimeScale(1);
  w.Seconds(4.0);  // past the end of the four-second clip
  // One second was played before the pause and four after it, five in all: one pass of the clip
  // and about one second into the next, which the limit of 1.5 checks.
  EXPECT_EQ(p->loops(), 1);
  EXPECT_TRUE(p->isPlaying());
  EXPECT_LT(p->time(), 1.5);
}

TEST(VideoPlayerRunsTest, SameGameTimeShowsTheSamePicture) {
  // Each run has a world of its own and returns the pixels by value, since the picture goes away
  // with that world.
  auto run = [] {
    test::TestWorld world;
    VideoPlayer* p = world.Add<VideoPlayer>(world.Create("Video"));
    p->clip = "promo-default";
    p->Play();
    world.Frames(50);
    return world.engine().video().PictureFor(p->texture())->frame.rgba;
  };
  EXPECT_EQ(run(), run());
}

TEST_F(VideoPlayerTest, APictureConvertedWhenReadIsThePictureConvertedWhenDecoded) {
  // Pictures are converted only when read: a read after several steps, and one across the loop
  // back to the start, shows exactly what converting every picture as it was decoded shows.
  VideoService& video = w.engine().video();
  const VideoScaling scaling{400, 400, true};
  std::string error;
  const int id = video.Open(kClip, scaling, error);
  ASSERT_GT(id, 0) << error;
  // A second decoder on the same file and scaling serves as the reference; it fills expected at
  // every step, while the service is only read after each batch.
  std::unique_ptr<VideoDecoder> eager = CreateFfmpegVideo()->Open(kClip, scaling, error);
  ASSERT_NE(eager, nullptr) << error;
  VideoFrame expected;
  // Open has already put the service on its first picture, so the reference takes one step to
  // stand level with it. The batch of 0 steps compares exactly that picture.
  ASSERT_EQ(eager->Next(expected, error), VideoDecoder::Step::kFrame) << error;
  int loops = 0;
  // The running totals are 0, 1, 5, 55, 65 and 68. Four seconds at 15 pictures a second are about
  // 60, so the batch of 10 crosses the end and the loop count must be 1.
  for (int steps : {0, 1, 4, 50, 10, 3}) {
    for (int i = 0; i < steps; ++i) {
      bool looped = false;
      ASSERT_TRUE(video.Next(id, true, looped, error)) << error;
      VideoDecoder::Step step = eager->Next(expected, error);
      // The bare decoder reports the end as a step without a picture, so it is rewound and asked
      // again. The service does both inside a single Next, and skipping this would leave the two
      // one picture apart.
      if (step == VideoDecoder::Step::kEnd) {
        ASSERT_TRUE(eager->Rewind(error)) << error;
        step = eager->Next(expected, error);
      }
      ASSERT_EQ(step, VideoDecoder::Step::kFrame) << error;
      loops += looped ? 1 : 0;
    }
    const VideoService::Picture* pic = video.PictureFor(VideoService::TextureName(id));
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->frame.width, 400);
    EXPECT_EQ(pic->frame.height, 400);
    EXPECT_EQ(pic->frame.seconds, expected.seconds) << "after " << steps << " more pictures";
    EXPECT_TRUE(pic->frame.rgba == expected.rgba) << "after " << steps << " more pictures";
  }
  EXPECT_EQ(loops, 1);
  video.Close(id);
}

struct BadFile {
  const char* name;
  // A std::string, because slices of a clip can hold zero bytes that would cut a C string short.
  std::string bytes;
};

TEST_F(VideoPlayerTest, DamagedFilesFailCleanlyWithTheirReason) {
  const std::string clip = Bytes(kClip);
  // Bytes gives an empty string for a file it cannot open, and the slices below would then all
  // repeat the "empty" case.
  ASSERT_GT(clip.size(), 1000u);
  const BadFile cases[] = {
      {"empty", ""},
      {"text", "this is not a video at all"},
      {"header only", clip.substr(0, 64)},
      {"garbage after a valid start", clip.substr(0, 40) + std::string(4000, '\x5a')},
  };
  for (const BadFile& c : cases) {
    // Cleared for each case, so that entry 0 of the log below belongs to this player.
    log::ClearCaptured();
    VideoPlayer* p = Player(Write(std::string(c.name) + ".mp4", c.bytes));
    EXPECT_FALSE(p->Prepare()) << c.name;
    EXPECT_FALSE(p->isPrepared()) << c.name;
    EXPECT_FALSE(p->error().empty()) << c.name;
    EXPECT_TRUE(p->texture().empty()) << c.name;
    // Playing after a failed Prepare must neither start the player nor crash in the frames that
    // follow.
    p->Play();
    w.Frames(3);
    EXPECT_FALSE(p->isPlaying()) << c.name;
    ASSERT_FALSE(log::Captured().empty()) << c.name;
    EXPECT_EQ(log::Captured()[0].level, LogLevel::kError) << c.name;
    EXPECT_NE(log::Captured()[0].text.find("Video could not be prepared: " + p->SourcePath()),
              std::string::npos)
        << c.name;
  }
  // The failed players still exist at this point, so the count shows that failing itself released
  // the decoders.
  EXPECT_EQ(w.engine().video().openDecoders(), 0);
}

TEST_F(VideoPlayerTest, CutOffFilePlaysWhatItHasOrFailsButNeverCrashes) {
  const std::string clip = Bytes(kClip);
  // Either outcome is accepted, because it depends on where the cut falls: an MP4 with its index
  // at the end cannot be opened without it, while one with the index in front can play up to the
  // cut.
  for (size_t keep : {clip.size() / 4, clip.size() / 2, clip.size() - 100}) {
    VideoPlayer* p = Player(Write("cut" + std::to_string(keep) + ".mp4", clip.substr(0, keep)));
    if (!p->Prepare()) {
      EXPECT_FALSE(p->error().empty());
      continue;
    }
    p->Play();
    // More than twice the clip's length, so playback is carried well past the cut.
    w.Seconds(9);
    EXPECT_GE(p->framesShown(), 1);
  }
}

TEST_F(VideoPlayerTest, MissingFileAndMissingSourceAreReported) {
  VideoPlayer* p = Player("file://" + dir.File("nothing.mp4"));
  EXPECT_EQ(p->SourcePath(), dir.File("nothing.mp4"));
  EXPECT_FALSE(p->Prepare());
  EXPECT_NE(p->error().find("No such file"), std::string::npos) << p->error();
  VideoPlayer* none = w.Add<VideoPlayer>(w.Create("Empty"));
  EXPECT_FALSE(none->Prepare());
  EXPECT_EQ(none->error(), "no video source set");
}

TEST_F(VideoPlayerTest, DestroyingThePlayerClosesItsDecoder) {
  VideoPlayer* p = Player();
  ASSERT_TRUE(p->Prepare());
  // Copied first, because the player must not be used after its object is destroyed.
  const std::string texture = p->texture();
  EXPECT_EQ(w.engine().video().openDecoders(), 1);
  w->Destroy(p->gameObject(), 0);
  w.Frame();
  EXPECT_EQ(w.engine().video().openDecoders(), 0);
  EXPECT_EQ(w.engine().video().PictureFor(texture), nullptr);
}

TEST(NullVideoTest, WithoutADecoderNothingPreparesAndTheGameGoesOn) {
  EngineDef def = test::TestWorld::Def();
  // The world takes its decoder from the definition when it is built, so the factory is replaced
  // before that.
  def.video = [] { return std::make_unique<NullVideo>(); };
  test::TestWorld w{def};
  VideoPlayer* p = w.Add<VideoPlayer>(w.Create("Video"));
  p->clip = "promo-default";
  p->Play();
  w.Frames(2);
  EXPECT_FALSE(p->isPrepared());
  EXPECT_EQ(p->error(), "no video decoder in this build");
}

}  // namespace
}  // namespace pf
