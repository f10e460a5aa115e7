#pragma once
// Mipmap levels made on the CPU. Asking the GL to generate them makes a software rasteriser
// compile blit shaders at the first frame that shows a texture; a level halved here costs
// microseconds. Each texel is the mean of its 2x2 source texels, rounded the way a bilinear
// blit at the texel corners rounds (across each row first, then down), so the levels match what
// the GL's own generation gives on the software rasteriser.
#include "engine/backends/gl/Image.h"

namespace pf::render {

// True when every level down to 1x1 halves evenly: each side is a power of two, or 1. Other
// sizes take the GL's generation (an odd side has no exact halving).
bool HalvesEvenly(int width, int height);

// The next level of `image` (each side halved, a side of 1 kept); `image` must halve evenly.
Image HalfSize(const Image& image);

}  // namespace pf::render
