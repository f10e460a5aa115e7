// The desktop front end renders offscreen (SDL's offscreen driver over EGL, Mesa's software
// rasteriser here): screenshots are written next to the tests and sampled where the layout puts
// the interface.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "DesktopTestScene.h"
#include "engine/backends/sdl_gl/DesktopFrontend.h"
#include "platform/Log.h"

namespace pf {
namespace {

using render::Image;

struct Rgb {
  int r, g, b;
};

Rgb PixelAtScreen(const Image& img, float x, float yUp) {
  int px = static_cast<int>(x);
  int py = img.height - 1 - static_cast<int>(yUp);
  const uint8_t* p = img.At(px, py);
  return {p[0], p[1], p[2]};
}

// Distinct colours among a coarse sample: a blank or single-colour frame has one or two.
size_t DistinctColours(const Image& img) {
  std::vector<uint32_t> seen;
  for (int y = 0; y < img.height; y += 7)
    for (int x = 0; x < img.width; x += 7) {
      const uint8_t* p = img.At(x, y);
      uint32_t key = (p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3);
      if (std::find(seen.begin(), seen.end(), key) == seen.end()) seen.push_back(key);
    }
  return seen.size();
}

std::filesystem::path ShotPath(const std::string& name) {
  std::filesystem::path dir = std::filesystem::current_path() / "screenshots";
  std::filesystem::create_directories(dir);
  return dir / name;
}

class DesktopRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // No display in CI: render into an invisible surface, and keep sound off any device.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
      setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    desktop::FrontendOptions o;
    o.width = 1280;
    o.height = 720;
    o.hidden = true;
    o.vsync = false;
    o.assetDir = PF_ASSET_DIR;
    if (!front.Open(w.world(), o)) {
      std::string why = log::Captured().empty() ? "unknown" : log::Captured().back().text;
      GTEST_SKIP() << "no OpenGL 3.3 context can be created here: " << why;
    }
  }

  test::TestWorld w;
  desktop::DesktopFrontend front;
};

TEST_F(DesktopRenderTest, RangeSceneShowsWorldAndInterfaceWhereTheLayoutPutsThem) {
  test::RangeScene scene = test::BuildRangeScene(w);
  for (int i = 0; i < 3; ++i) front.RenderFrame(1.0 / 60.0);
  std::optional<Image> img = front.ReadFrame();
  ASSERT_TRUE(img);
  ASSERT_TRUE(render::WritePng(ShotPath("range.png").string(), *img));
  EXPECT_GT(front.stats().meshesDrawn, 10);
  EXPECT_GT(DistinctColours(*img), 40u) << "the frame looks blank";

  // The fire button: red at the centre of its laid-out rect, bottom right.
  UiRect fire = ui::ScreenRect(scene.fireButton);
  EXPECT_NEAR(fire.x + fire.width, 1280 - 40, 1);
  Rgb inside = PixelAtScreen(*img, fire.x + 8, fire.y + 8);
  EXPECT_GT(inside.r, 180);
  EXPECT_LT(inside.g, 60);
  EXPECT_LT(inside.b, 60);
  // Just outside it the world shows, not red.
  Rgb outside = PixelAtScreen(*img, fire.x - 6, fire.y + 8);
  EXPECT_FALSE(outside.r > 180 && outside.g < 60);

  // The top bar darkens the sky under it; the sky just below the bar is lighter.
  UiRect bar = ui::ScreenRect(scene.topBar);
  Rgb underBar = PixelAtScreen(*img, 20, bar.y + bar.height * 0.5f);
  Rgb sky = PixelAtScreen(*img, 20, bar.y - 10);
  EXPECT_LT(underBar.r + underBar.g + underBar.b, sky.r + sky.g + sky.b - 150);
  EXPECT_GT(sky.b, sky.r) << "the sky takes the camera's background colour";

  // The score label puts light pixels inside its rect, on the dark bar.
  UiRect label = ui::ScreenRect(scene.scoreLabel);
  int bright = 0;
  for (int x = static_cast<int>(label.x); x < static_cast<int>(label.x + label.width); x += 2) {
    Rgb p = PixelAtScreen(*img, static_cast<float>(x), label.y + label.height * 0.5f);
    bright += p.r > 200 && p.g > 200 && p.b > 200;
  }
  EXPECT_GT(bright, 10);
}

TEST_F(DesktopRenderTest, ScopeFieldOfViewMagnifiesTheTargetAndResizeKeepsTheButtonAnchored) {
  test::RangeScene scene = test::BuildRangeScene(w);
  front.RenderFrame(1.0 / 60.0);
  std::optional<Image> wide = front.ReadFrame();
  ASSERT_TRUE(wide);
  // The centre pixel ring: count the board's yellow bull's-eye at two fields of view.
  auto yellow = [](const Image& img) {
    int n = 0;
    for (size_t i = 0; i < img.rgba.size(); i += 4)
      n += img.rgba[i] > 200 && img.rgba[i + 1] > 170 && img.rgba[i + 2] < 90;
    return n;
  };
  scene.camera->GetComponent<Camera>()->fieldOfView = 10;
  front.RenderFrame(1.0 / 60.0);
  std::optional<Image> zoomed = front.ReadFrame();
  ASSERT_TRUE(zoomed);
  ASSERT_TRUE(render::WritePng(ShotPath("range-scope.png").string(), *zoomed));
  EXPECT_GT(yellow(*zoomed), yellow(*wide) * 10);

  front.Resize(800, 600);
  EXPECT_EQ(Device().screenWidth, 800);
  front.RenderFrame(1.0 / 60.0);
  std::optional<Image> small = front.ReadFrame();
  ASSERT_TRUE(small);
  ASSERT_EQ(small->width, 800);
  UiRect fire = ui::ScreenRect(scene.fireButton);
  EXPECT_LT(fire.x + fire.width, 800);
  Rgb inside = PixelAtScreen(*small, fire.x + fire.width * 0.2f, fire.y + fire.height * 0.2f);
  EXPECT_GT(inside.r, 180);
  EXPECT_LT(inside.g, 60);
}

}  // namespace
}  // namespace pf
