// Texture uploads: mipmap levels halved on the CPU (rounding, which sizes halve evenly, and on the
// software rasteriser the same texels the GL's own generation gives), and the interface font
// atlas uploaded as one byte a pixel with its CPU copies freed.
// The two read-back calls come straight from the GL library the renderer links.
#define GL_GLEXT_PROTOTYPES 1
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <future>
#include <random>
#include <string>
#include <vector>

#include "DesktopTestScene.h"
#include "engine/backends/gl/GlFunctions.h"
#include "engine/backends/gl/GpuResources.h"
#include "engine/backends/gl/MipLevels.h"
#include "engine/backends/imgui/FontAtlas.h"
#include "engine/backends/sdl/DesktopFrontend.h"

namespace pf {
namespace {

using render::Image;

Image Filled(int width, int height, std::vector<uint8_t> rgba) {
  Image img;
  img.width = width;
  img.height = height;
  img.rgba = std::move(rgba);
  return img;
}

TEST(MipLevelsTest, OnlySizesThatHalveEvenlyAllTheWayDown) {
  const struct {
    int width, height;
    bool even;
  } cases[] = {
      {128, 128, true}, {128, 32, true},   {1, 8, true},  {1, 1, true},  {4, 2, true},
      {64, 96, false},  {480, 270, false}, {3, 1, false}, {0, 4, false}, {4, -2, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(render::HalvesEvenly(c.width, c.height), c.even) << c.width << "x" << c.height;
}

TEST(MipLevelsTest, EachTexelIsItsBlockMeanRoundedRowFirst) {
  // Per channel: 0/255 over 255/0 gives 128 (the row means round up and down to 128); 10/11 over
  // 10/11 rounds 10.5 up; 1/2 over 2/3 averages the rounded rows 2 and 3 to 3 (the plain mean 2
  // rounds otherwise); 200 throughout stays.
  Image img = Filled(2, 2,
                     {0, 10, 1, 200, 255, 11, 2, 200,  //
                      255, 10, 2, 200, 0, 11, 3, 200});
  Image half = render::HalfSize(img);
  ASSERT_EQ(half.width, 1);
  ASSERT_EQ(half.height, 1);
  EXPECT_EQ(std::vector<int>(half.rgba.begin(), half.rgba.end()),
            (std::vector<int>{128, 11, 3, 200}));
}

TEST(MipLevelsTest, ASideOfOneIsKeptWhileTheOtherHalves) {
  Image column = Filled(1, 4, {0, 0, 0, 0, 100, 100, 100, 100, 7, 7, 7, 7, 9, 9, 9, 9});
  Image half = render::HalfSize(column);
  ASSERT_EQ(half.width, 1);
  ASSERT_EQ(half.height, 2);
  EXPECT_EQ(half.At(0, 0)[0], 50);
  EXPECT_EQ(half.At(0, 1)[0], 8);
  Image row = Filled(2, 1, {20, 40, 60, 80, 30, 40, 50, 60});
  Image one = render::HalfSize(row);
  ASSERT_EQ(one.width, 1);
  ASSERT_EQ(one.height, 1);
  EXPECT_EQ(std::vector<int>(one.rgba.begin(), one.rgba.end()), (std::vector<int>{25, 40, 55, 70}));
}

// A hidden window with a current GL context; tests skip without one.
class TextureUploadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
      setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    desktop::FrontendOptions o;
    o.width = 64;
    o.height = 64;
    o.hidden = true;
    o.vsync = false;
    o.assetDir = PF_ASSET_DIR;
    front.Prepare();  // as the game starts: driver and fonts ahead
    if (!front.Open(w.world(), o)) GTEST_SKIP() << "no OpenGL 3.3 context can be created here";
  }

  int LevelSide(GLenum which, int level) {
    GLint v = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, which, &v);
    return v;
  }
  std::vector<uint8_t> ReadLevel(int level, GLenum format, int channels) {
    std::vector<uint8_t> out(static_cast<size_t>(LevelSide(GL_TEXTURE_WIDTH, level) *
                                                 LevelSide(GL_TEXTURE_HEIGHT, level) * channels));
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, level, format, GL_UNSIGNED_BYTE, out.data());
    return out;
  }

  test::TestWorld w;
  desktop::DesktopFrontend front;
};

TEST_F(TextureUploadTest, HalvedLevelsAreTheTexelsTheSoftwareRasteriserGenerates) {
  const std::string renderer = reinterpret_cast<const char*>(gl::GetString(GL_RENDERER));
  if (renderer.find("llvmpipe") == std::string::npos)
    GTEST_SKIP() << "the GL's own levels are the driver's choice on " << renderer;
  // Random texels (every rounding case comes up) on a non-square power-of-two size.
  Image img;
  img.width = 64;
  img.height = 16;
  img.rgba.resize(64 * 16 * 4);
  std::mt19937 rng(7);
  for (uint8_t& b : img.rgba) b = static_cast<uint8_t>(rng() & 0xff);
  GLuint generated = 0;
  gl::GenTextures(1, &generated);
  gl::BindTexture(GL_TEXTURE_2D, generated);
  gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 img.rgba.data());
  gl::GenerateMipmap(GL_TEXTURE_2D);
  Image level = img;
  for (int i = 1; i <= 6; ++i) {
    level = render::HalfSize(level);
    ASSERT_EQ(LevelSide(GL_TEXTURE_WIDTH, i), level.width) << "level " << i;
    EXPECT_EQ(ReadLevel(i, GL_RGBA, 4), level.rgba) << "level " << i;
  }
  gl::DeleteTextures(1, &generated);
}

TEST_F(TextureUploadTest, ATextureGetsEveryLevelDownToOneTexel) {
  // "white" is generated 4x4: levels 4x4, 2x2, 1x1 all uploaded and all white.
  render::GpuResources resources(PF_ASSET_DIR);
  gl::BindTexture(GL_TEXTURE_2D, resources.Texture("white"));
  EXPECT_EQ(LevelSide(GL_TEXTURE_WIDTH, 2), 1);
  EXPECT_EQ(ReadLevel(1, GL_RGBA, 4), std::vector<uint8_t>(2 * 2 * 4, 255));
  EXPECT_EQ(ReadLevel(2, GL_RGBA, 4), std::vector<uint8_t>(4, 255));
}

TEST_F(TextureUploadTest, FontAtlasBakedOnAWorkerUploadsOneByteAPixelAndFreesItsCopies) {
  desktop::BakedFonts fonts = std::async(std::launch::async, desktop::BakeFonts).get();
  ASSERT_TRUE(fonts.atlas);
  ASSERT_FALSE(fonts.fonts.empty());
  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  fonts.atlas->GetTexDataAsAlpha8(&pixels, &width, &height);
  ASSERT_TRUE(pixels);
  const std::vector<uint8_t> coverage(pixels, pixels + static_cast<size_t>(width * height));
  // Only as tall as its glyphs: the lowest one ends within its padding of the bottom.
  float lowest = 0;
  for (const auto& [size, font] : fonts.fonts)
    for (const ImFontGlyph& g : font->Glyphs) lowest = std::max(lowest, g.V1);
  EXPECT_GE(lowest * static_cast<float>(height), static_cast<float>(height - 4)) << height;

  ASSERT_TRUE(fonts.UploadTexture());
  ASSERT_NE(fonts.texture, 0u);
  EXPECT_EQ(fonts.atlas->TexID,
            reinterpret_cast<ImTextureID>(static_cast<intptr_t>(fonts.texture)));
  // The CPU copies are gone; the glyph tables stay for laying out text.
  EXPECT_EQ(fonts.atlas->TexPixelsAlpha8, nullptr);
  EXPECT_EQ(fonts.atlas->TexPixelsRGBA32, nullptr);
  EXPECT_TRUE(fonts.atlas->ConfigData.empty());
  EXPECT_NE(fonts.fonts.front().second->FindGlyphNoFallback('A'), nullptr);
  // One byte a pixel in the GL, holding the coverage; it reads as white with that alpha.
  gl::BindTexture(GL_TEXTURE_2D, fonts.texture);
  EXPECT_EQ(LevelSide(GL_TEXTURE_INTERNAL_FORMAT, 0), GL_R8);
  EXPECT_EQ(ReadLevel(0, GL_RED, 1), coverage);
  GLint swizzle[4] = {};
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
  EXPECT_EQ(std::vector<GLint>(swizzle, swizzle + 4),
            (std::vector<GLint>{GL_ONE, GL_ONE, GL_ONE, GL_RED}));
  fonts.ReleaseTexture();
  EXPECT_EQ(fonts.texture, 0u);
}

}  // namespace
}  // namespace pf
