#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/backends/gl/Image.h"

namespace pf::render {
namespace {

// A repeatable per-pixel grain; the textures are made once at start-up, so speed does not matter.
float Grain(int x, int y, int seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}

uint8_t Byte(float v) {
  return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

Image Make(int size, const std::function<void(int, int, float*)>& shade) {
  Image img;
  img.width = img.height = size;
  img.rgba.resize(static_cast<size_t>(size * size * 4));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float c[4] = {1, 1, 1, 1};
      shade(x, y, c);
      uint8_t* p = img.At(x, y);
      for (int i = 0; i < 4; ++i) p[i] = Byte(c[i]);
    }
  return img;
}

void Set(float* c, float r, float g, float b, float a = 1) {
  c[0] = r;
  c[1] = g;
  c[2] = b;
  c[3] = a;
}

// Textures are multiplied by the material colour, so the ground ones stay near white and only
// carry the grain and pattern.
Image Grass() {
  return Make(128, [](int x, int y, float* c) {
    float g = 0.82f + 0.18f * Grain(x, y, 1) - 0.08f * Grain(x / 8, y / 8, 2);
    Set(c, g * 0.95f, g, g * 0.9f);
  });
}

Image Asphalt() {
  return Make(128, [](int x, int y, float* c) {
    float g = 0.85f + 0.15f * Grain(x, y, 3);
    // A dashed centre line along v, the street's length.
    bool line = std::abs(x - 64) < 3 && (y / 16) % 2 == 0;
    if (line)
      Set(c, 1.0f, 0.95f, 0.7f);
    else
      Set(c, g, g, g);
  });
}

Image Facade() {
  return Make(128, [](int x, int y, float* c) {
    int cx = x % 32, cy = y % 32;
    bool window = cx > 6 && cx < 26 && cy > 8 && cy < 26;
    float g = 0.9f + 0.1f * Grain(x, y, 4);
    if (window) {
      float lit = Grain(x / 32, y / 32, 5) > 0.55f ? 1.0f : 0.0f;
      Set(c, 0.35f + 0.65f * lit, 0.45f + 0.5f * lit, 0.6f + 0.1f * lit);
    } else {
      Set(c, g, g, g);
    }
  });
}

Image Wood() {
  return Make(64, [](int x, int y, float* c) {
    float ring = 0.5f + 0.5f * std::sin(static_cast<float>(x) * 0.6f + Grain(0, y / 4, 6) * 2.0f);
    float g = 0.8f + 0.2f * ring;
    Set(c, g, g * 0.92f, g * 0.85f);
  });
}

// A thin cross with a gap in the middle, white: the gun tints it.
Image Crosshair() {
  return Make(64, [](int x, int y, float* c) {
    int dx = std::abs(x - 32), dy = std::abs(y - 32);
    bool arm = (dx <= 1 && dy > 5 && dy < 28) || (dy <= 1 && dx > 5 && dx < 28);
    bool dot = dx <= 1 && dy <= 1;
    Set(c, 1, 1, 1, arm || dot ? 1.0f : 0.0f);
  });
}

// The scope: black outside a round lens that darkens towards its rim, a fine cross in the middle
// that thickens into posts towards the edge. Range marks are drawn over it at their true angles
// for the current magnification, so the picture itself carries none.
Image Scope() {
  constexpr int kSide = 512;
  constexpr float kHalf = kSide * 0.5f;
  return Make(kSide, [](int x, int y, float* c) {
    float px = static_cast<float>(x) + 0.5f - kHalf, py = static_cast<float>(y) + 0.5f - kHalf;
    float r = std::sqrt(px * px + py * py) / kHalf;
    float outside = std::clamp((r - 0.95f) / 0.02f, 0.0f, 1.0f);
    float vignette = 0.75f * std::clamp((r - 0.62f) / 0.33f, 0.0f, 1.0f);
    vignette *= vignette;
    float ax = std::fabs(px), ay = std::fabs(py);
    float along = std::max(ax, ay) / kHalf, across = std::min(ax, ay);
    // Fine lines up to 0.45 of the radius, then posts four times as thick.
    float width = along < 0.45f ? 0.8f : 3.2f;
    float line = std::clamp(width + 0.5f - across, 0.0f, 1.0f);
    float reticle = r < 0.95f ? line : 0.0f;
    Set(c, 0, 0, 0, std::max({outside, vignette, reticle * 0.92f}));
  });
}

Image Circle() {
  return Make(64, [](int x, int y, float* c) {
    float fx = (static_cast<float>(x) + 0.5f) / 32.0f - 1.0f;
    float fy = (static_cast<float>(y) + 0.5f) / 32.0f - 1.0f;
    float r = std::sqrt(fx * fx + fy * fy);
    Set(c, 1, 1, 1, std::clamp((1.0f - r) * 16.0f, 0.0f, 1.0f));
  });
}

}  // namespace

std::optional<Image> GenerateTexture(std::string_view name) {
  if (name == "white") return Make(4, [](int, int, float* c) { Set(c, 1, 1, 1); });
  if (name == "grass" || name == "ground") return Grass();
  if (name == "asphalt" || name == "street") return Asphalt();
  if (name == "facade" || name == "building") return Facade();
  if (name == "wood") return Wood();
  if (name == "crosshair") return Crosshair();
  if (name == "scope") return Scope();
  if (name == "circle") return Circle();
  return GenerateSprite(name);
}

}  // namespace pf::render
