// Interface sprites drawn in code: white shapes with soft edges and a light top-to-bottom shade,
// so the scene's tint gives each its colour. Names are the sprites the scene files use.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/backends/gl/Image.h"

namespace pf::render {
namespace {

constexpr int kSize = 128;

// Coverage of a signed distance (negative inside) with a one-pixel soft edge.
float Cover(float d) {
  return std::clamp(0.5f - d, 0.0f, 1.0f);
}

float RoundedBox(float x, float y, float halfW, float halfH, float radius) {
  float qx = std::fabs(x) - halfW + radius, qy = std::fabs(y) - halfH + radius;
  float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float Circle(float x, float y, float r) {
  return std::hypot(x, y) - r;
}

// Pixel space centred on the sprite: x right, y down, in pixels from the centre.
Image Draw(const std::function<void(float, float, float&, float&)>& shade) {
  Image img;
  img.width = img.height = kSize;
  img.rgba.resize(static_cast<size_t>(kSize * kSize * 4));
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      float fx = static_cast<float>(x) + 0.5f - kSize * 0.5f;
      float fy = static_cast<float>(y) + 0.5f - kSize * 0.5f;
      float value = 1, alpha = 0;
      shade(fx, fy, value, alpha);
      uint8_t* p = img.At(x, y);
      auto v = static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f);
      p[0] = p[1] = p[2] = v;
      p[3] = static_cast<uint8_t>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f);
    }
  return img;
}

// A button or panel face: rounded, lighter at the top, with a thin darker rim. Its corners are
// nine-slice borders, so any size keeps them round; a radius of half the side gives a bar with
// round ends.
Image Face(float radius, float rimDarkness) {
  Image img = Draw([=](float x, float y, float& v, float& a) {
    float d = RoundedBox(x, y, 63, 63, radius);
    a = Cover(d);
    v = 1.0f - 0.18f * (y + 64) / 128.0f;
    if (d > -4) v *= 1.0f - rimDarkness;
  });
  img.sliceBorder = std::min(kSize / 2, static_cast<int>(std::ceil(radius)) + 6);
  return img;
}

constexpr float kRoundEnds = kSize * 0.5f - 1;

// An icon over a round button: the disc is light, the symbol is cut out dark.
Image Icon(const std::function<float(float, float)>& symbolDistance) {
  return Draw([=](float x, float y, float& v, float& a) {
    a = Cover(Circle(x, y, 62));
    v = 1.0f - 0.15f * (y + 64) / 128.0f;
    float s = Cover(symbolDistance(x, y));
    v = v * (1 - s) + 0.12f * s;
  });
}

float Plus(float x, float y) {
  return std::min(RoundedBox(x, y, 34, 8, 4), RoundedBox(x, y, 8, 34, 4));
}

float Minus(float x, float y) {
  return RoundedBox(x, y, 34, 8, 4);
}

float Magnifier(float x, float y) {
  float ring = std::fabs(Circle(x + 8, y + 8, 24)) - 6;
  // The handle runs down-right from the ring at 45 degrees.
  float u = (x - y) * 0.7071f, w = (x + y) * 0.7071f;
  float handle = RoundedBox(u, w - 38, 7, 14, 6);
  return std::min(ring, handle);
}

float Reticle(float x, float y) {
  float ring = std::fabs(Circle(x, y, 30)) - 4;
  float cross = std::min(RoundedBox(x, y, 44, 3, 1), RoundedBox(x, y, 3, 44, 1));
  return std::min(ring, std::max(cross, -Circle(x, y, 10)));
}

Image Lock() {
  return Draw([](float x, float y, float& v, float& a) {
    float body = RoundedBox(x, y - 18, 40, 32, 8);
    float shackle = std::max(std::fabs(Circle(x, y + 6, 26)) - 7, y - 4);
    float legs = std::min(RoundedBox(x - 26, y + 2, 7, 10, 2), RoundedBox(x + 26, y + 2, 7, 10, 2));
    float keyhole = std::min(Circle(x, y - 14, 8), RoundedBox(x, y - 2, 4, 12, 2));
    a = Cover(std::min({body, shackle, legs}));
    v = Cover(keyhole) > 0.5f && body < 0 ? 0.2f : 1.0f - 0.2f * (y + 64) / 128.0f;
  });
}

Image Star() {
  return Draw([](float x, float y, float& v, float& a) {
    float angle = std::atan2(y, x), r = std::hypot(x, y);
    float edge = 40.0f + 20.0f * std::cos(5.0f * angle + 3.14159f * 0.5f);
    a = Cover(r - edge);
    v = 1.0f - 0.15f * (y + 64) / 128.0f;
  });
}

// One coin of radius r at (cx, cy): a raised rim, a sunken face and a star struck in it, lit from
// the top left. Returns the coverage; `v` is the shade where the coin covers.
float CoinAt(float x, float y, float cx, float cy, float r, float& v) {
  float dx = x - cx, dy = y - cy, d = std::hypot(dx, dy);
  float cover = Cover(d - r);
  if (cover <= 0) return 0;
  float light = 1.0f - 0.22f * (dx + dy) / (2.0f * r);  // brighter towards the top left
  float rim = std::fabs(d - r * 0.84f) < r * 0.06f ? 0.72f : 1.0f;
  float angle = std::atan2(dy, dx);
  float starEdge = r * (0.42f + 0.2f * std::cos(5.0f * angle + 3.14159f * 0.5f));
  float star = Cover(d - starEdge) > 0.5f ? 1.12f : 0.9f;
  v = std::clamp(light * (d > r * 0.84f ? 0.95f : star) * rim, 0.0f, 1.0f);
  return cover;
}

// `count` coins, the later ones drawn over the earlier: the daily reward grows by the day.
Image Coins(int count) {
  struct Place {
    float x, y, r;
  };
  static const std::vector<Place> kLayouts[] = {
      {{0, 0, 60}},
      {{-18, 10, 44}, {18, -10, 44}},
      {{-26, 18, 36}, {26, 18, 36}, {0, -20, 36}},
      {{-28, 24, 32}, {28, 24, 32}, {-28, -24, 32}, {28, -24, 32}},
      {{-30, 26, 30}, {30, 26, 30}, {-30, -26, 30}, {30, -26, 30}, {0, 0, 32}},
  };
  const std::vector<Place>& coins = kLayouts[std::clamp(count, 1, 5) - 1];
  return Draw([&coins](float x, float y, float& v, float& a) {
    for (const Place& c : coins) {
      float shade = 1;
      float cover = CoinAt(x, y, c.x, c.y, c.r, shade);
      // A thin dark gap where a coin lies over another keeps them apart.
      float edge = Cover(std::hypot(x - c.x, y - c.y) - c.r - 2.0f);
      if (edge > 0 && a > 0) v *= 1.0f - 0.5f * (edge - cover);
      if (cover > 0) {
        v = v * (1 - cover) + shade * cover;
        a = std::max(a, cover);
      }
    }
  });
}

// Clear in the middle, shading in towards the edges and corners: laid over the whole screen it
// frames the view in scope mode without hiding what the player aims at.
Image EdgeShade() {
  return Draw([](float x, float y, float& v, float& a) {
    float inside = -RoundedBox(x, y, 64, 64, 24);  // pixels in from the edge
    float t = std::clamp(1.0f - inside / 40.0f, 0.0f, 1.0f);
    a = t * t;
    v = 1;
  });
}

Image Gradient(float top, float bottom) {
  return Draw([=](float, float y, float& v, float& a) {
    a = 1;
    v = top + (bottom - top) * (y + 64) / 128.0f;
  });
}

// The hit marker: four short bars on the diagonals around an open centre.
Image HitMarker() {
  return Draw([](float x, float y, float& v, float& a) {
    const float u = std::fabs((x + y) * 0.7071f), w = std::fabs((x - y) * 0.7071f);
    const float along = std::max(u, w), across = std::min(u, w);
    a = Cover(std::max(std::fabs(along - 40.0f) - 18.0f, across - 5.0f));
    v = 1;
  });
}

// The scope's zoom dial seen from the side: a knurled wheel with a bright notch at the top.
Image Dial() {
  return Draw([](float x, float y, float& v, float& a) {
    a = Cover(RoundedBox(x, y, 40, 60, 14));
    const float ridge = 0.5f + 0.5f * std::cos(y * 0.6f);
    v = 0.55f + 0.3f * ridge - 0.2f * std::fabs(x) / 40.0f;
    if (std::fabs(x) < 6 && y < -40 && y > -58) v = 1.0f;
  });
}

}  // namespace

std::optional<Image> GenerateSprite(std::string_view name) {
  if (name == "level_button" || name == "button") return Face(22, 0.15f);
  if (name == "panel") return Face(14, 0.08f);
  if (name == "scope_panel") return EdgeShade();
  if (name == "bar_track" || name == "scroll_track") return Face(kRoundEnds, 0.2f);
  if (name == "bar_fill" || name == "scroll_handle") return Face(kRoundEnds, 0.0f);
  if (name == "loading_background" || name == "list_background") return Gradient(1.0f, 0.7f);
  if (name == "lock") return Lock();
  if (name == "newest_marker" || name == "star") return Star();
  if (name == "plus") return Icon(Plus);
  if (name == "minus") return Icon(Minus);
  if (name == "zoom") return Icon(Magnifier);
  if (name == "fire") return Icon(Reticle);
  if (name == "coin") return Coins(1);
  if (name == "hit_marker") return HitMarker();
  if (name == "dial") return Dial();
  for (int n = 2; n <= 5; ++n)
    if (name == "coins_" + std::to_string(n)) return Coins(n);
  return std::nullopt;
}

}  // namespace pf::render
