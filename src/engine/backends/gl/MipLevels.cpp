/*
 * Makes the next smaller mip level of an RGBA image and tells beforehand whether a size can be
 * halved down to 1x1 without an odd side on the way.
 */
#include "engine/backends/gl/MipLevels.h"

#include <algorithm>
#include <cassert>

namespace pf::render {
namespace {

// Half-way between two 8-bit values in 8-bit fixed point, rounded to nearest.
int Mid(int a, int b) {
  // A half rounds up whichever value comes first: 0 and 1 give 0 + (256 >> 8) = 1, 1 and 0 give 1
  // + (0 >> 8) = 1.
  return a + (((b - a) * 128 + 128) >> 8);
}

}  // namespace

bool HalvesEvenly(int width, int height) {
  if (width <= 0 || height <= 0) return false;
  // A side that reaches 1 stays there while the other shrinks, so 8x1 passes; 6x4 becomes 3x2 and
  // fails on the 3.
  for (int w = width, h = height; w > 1 || h > 1; w = std::max(1, w / 2), h = std::max(1, h / 2))
    if ((w > 1 && w % 2 != 0) || (h > 1 && h % 2 != 0)) return false;
  return true;
}

Image HalfSize(const Image& image) {
  assert(HalvesEvenly(image.width, image.height));
  Image out;
  out.width = std::max(1, image.width / 2);
  out.height = std::max(1, image.height / 2);
  out.rgba.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4);
  // A side of 1 samples its one texel twice.
  const int dx = image.width > 1 ? 1 : 0, dy = image.height > 1 ? 1 : 0;
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      const int sx = x * (dx + 1), sy = y * (dy + 1);
      const uint8_t* a = image.At(sx, sy);
      const uint8_t* b = image.At(sx + dx, sy);
      const uint8_t* c = image.At(sx, sy + dy);
      const uint8_t* d = image.At(sx + dx, sy + dy);
      uint8_t* o = out.At(x, y);
      // Rounding happens twice, so a 2x2 block of 0, 0, 0, 1 gives 1, where rounding its mean of
      // 0.25 once would give 0.
      for (int k = 0; k < 4; ++k)
        o[k] = static_cast<uint8_t>(Mid(Mid(a[k], b[k]), Mid(c[k], d[k])));
    }
  }
  return out;
}

}  // namespace pf::render
