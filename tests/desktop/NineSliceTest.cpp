// Buttons, bars and the scrollbar keep round ends at any size: their pictures carry a nine-slice
// border, and the painter draws those corners at the picture's own aspect on the rect's short
// side (never stretched one way only, which gave wide buttons pointed, lens-shaped ends).
#include <gtest/gtest.h>

#include "engine/backends/gl/Image.h"
#include "engine/backends/imgui/UiPaint.h"

namespace pf::desktop {
namespace {

PaintTexture Sprite(const char* name) {
  const std::optional<render::Image> img = render::GenerateSprite(name);
  if (!img) return {};
  return {1, img->width, img->height, img->sliceBorder};
}

struct SliceCase {
  const char* sprite;
  float width, height;
  float corner;  // expected size on screen
};

class NineSliceTest : public ::testing::TestWithParam<SliceCase> {};

TEST_P(NineSliceTest, CornersKeepTheirShape) {
  const SliceCase& c = GetParam();
  const PaintTexture tex = Sprite(c.sprite);
  const NineSlice s = SliceRect(c.width, c.height, tex);
  EXPECT_NEAR(s.corner, c.corner, 0.01f) << c.sprite << " " << c.width << "x" << c.height;
  if (c.corner <= 0) return;
  // The corner on screen shows the same share of the picture both ways: round, not an ellipse.
  EXPECT_NEAR(s.uvX * static_cast<float>(tex.width), s.uvY * static_cast<float>(tex.height), 0.01f);
  EXPECT_LE(2 * s.corner, std::min(c.width, c.height) + 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Sprites, NineSliceTest,
    ::testing::Values(
        // A wide menu button: corners sized from its height, the same as on a square one.
        SliceCase{"button", 293, 64, 28.0f * 64 / 128},
        SliceCase{"button", 64, 64, 28.0f * 64 / 128},
        // The loading bar, a fill that has barely started, the level list's vertical scrollbar:
        // half the short side, so each end is a half circle.
        SliceCase{"bar_track", 600, 20, 10}, SliceCase{"bar_fill", 6, 20, 3},
        SliceCase{"scroll_handle", 14, 240, 7},
        // Pictures without a border stretch whole, as before.
        SliceCase{"plus", 120, 80, 0}, SliceCase{"lock", 50, 90, 0}));

}  // namespace
}  // namespace pf::desktop
