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

// A texture as the painter needs it: the GL name and its size in pixels.
struct PaintTexture {
  unsigned id = 0;
  int width = 0;
  int height = 0;
};

}  // namespace pf::desktop
