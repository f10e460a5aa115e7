#pragma once
// One thing the interface painter draws: a picture or panel (with fill) or a text label, in
// screen pixels with origin bottom-left. Built from the UI elements' draw list; plain data.
#include <string>

#include "platform/Math.h"
#include "platform/UiElements.h"

namespace pf::desktop {

struct UiPaint {
  enum class Kind { kImage, kText } kind = Kind::kImage;
  UiRect rect;
  bool clipped = false;  // paint only inside `clip` (screen pixels, origin bottom-left)
  UiRect clip;
  Color color;
  std::string texture;  // empty: a plain panel
  int imageType = ImageType::kSimple;
  float fillAmount = 1;
  int fillMethod = FillMethod::kHorizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;
  std::string text;
  float fontPixels = 14;
  int alignment = TextAnchor::kUpperLeft;
};

// A texture as the painter needs it: the GL name, its size in pixels and its nine-slice border
// (pixels at each edge drawn unstretched; 0 stretches the whole picture).
struct PaintTexture {
  unsigned id = 0;
  int width = 0;
  int height = 0;
  int border = 0;
};

// How a picture with a nine-slice border fits a rect: the corner's size on screen and its share
// of the texture. corner 0: the picture is stretched whole.
struct NineSlice {
  float corner = 0;
  float uvX = 0, uvY = 0;
};
NineSlice SliceRect(float width, float height, const PaintTexture& tex);

}  // namespace pf::desktop
