/*
 * Turns interface items and immediate-mode commands into ImGui draw-list primitives. Interface
 * items measure y from the bottom of the screen and are flipped with screenHeight, while commands
 * already run from the top and are used as they are. An item passes through an optional clip, then
 * goes to DrawText or to DrawImage, which picks a radial fan, nine slices, a stretched picture or
 * a rounded panel. Textures are looked up by name at draw time, and id 0 means there is none.
 */
#include "engine/backends/imgui/UiDrawing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace pf::desktop {
namespace {

constexpr float kPi = 3.14159265f;

// Clamping comes before packing because a channel above 255 would spill into its neighbour's bits;
// adding 0.5 rounds, so 0.5 becomes 128.
ImU32 ToU32(Color c) {
  auto b = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return IM_COL32(b(c.r), b(c.g), b(c.b), b(c.a));
}

ImTextureID TexId(unsigned id) {
  return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(id));
}

// A radial fill: a fan from the centre over the part of the rect swept from the origin side
// (0 bottom, 1 right, 2 top, 3 left) by fill x 360 degrees.
void RadialFill(ImDrawList& list, ImVec2 min, ImVec2 max, const UiPaint& item, ImU32 col) {
  constexpr int kSteps = 64;
  float fill = std::clamp(item.fillAmount, 0.0f, 1.0f);
  // Segments scale with the swept part: a fill of 0.25 takes 16, and a sliver of 0.01 still gets
  // one.
  int steps = std::max(1, static_cast<int>(std::ceil(fill * kSteps)));
  ImVec2 c{(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f};
  ImVec2 half{(max.x - min.x) * 0.5f, (max.y - min.y) * 0.5f};
  // Start angle in screen space (y down): bottom = +90 degrees, right = 0, top = -90, left = 180.
  const float starts[4] = {kPi * 0.5f, 0.0f, -kPi * 0.5f, kPi};
  float start = starts[std::clamp(item.fillOrigin, 0, 3)];
  float dir = item.fillClockwise ? 1.0f : -1.0f;  // y down: growing angle turns clockwise
  // Projects an angle onto the rect's outline: dividing by the larger of |cos| and |sin| puts one
  // coordinate at 1 or -1. At 45 degrees both reach 1, giving the rect's corner and uv (1, 1)
  // whatever the aspect.
  auto edge = [&](float a) {
    float dx = std::cos(a), dy = std::sin(a);
    float s = 1.0f / std::max(std::fabs(dx), std::fabs(dy));
    ImVec2 p{c.x + dx * s * half.x, c.y + dy * s * half.y};
    ImVec2 uv{0.5f + dx * s * 0.5f, 0.5f + dy * s * 0.5f};
    return std::pair{p, uv};
  };
  // PrimVtx writes one index and one vertex without growing the buffers, so the reserve has to
  // match the loop exactly.
  list.PrimReserve(steps * 3, steps * 3);
  for (int i = 0; i < steps; ++i) {
    // Both angles come from the step number, not a running sum, so one triangle's end is the next
    // one's start and no gap opens.
    float a0 = start + dir * 2 * kPi * fill * static_cast<float>(i) / static_cast<float>(steps);
    float a1 = start + dir * 2 * kPi * fill * static_cast<float>(i + 1) / static_cast<float>(steps);
    auto [p0, uv0] = edge(a0);
    auto [p1, uv1] = edge(a1);
    list.PrimVtx(c, {0.5f, 0.5f}, col);
    list.PrimVtx(p0, uv0, col);
    list.PrimVtx(p1, uv1, col);
  }
}

}  // namespace

NineSlice SliceRect(float width, float height, const PaintTexture& tex) {
  NineSlice s;
  if (tex.border <= 0 || tex.width <= 0 || tex.height <= 0) return s;
  // A 100 x 40 rect with a 64 x 64 texture and border 16 gets corners of 16 * 40 / 64 = 10 pixels;
  // the cap of half the short side keeps opposite corners from overlapping.
  const float shortSide = std::min(width, height);
  // The corners keep the picture's aspect: as large as when it is drawn square on the short side.
  s.corner = std::min(shortSide * 0.5f, static_cast<float>(tex.border) * shortSide /
                                            static_cast<float>(std::min(tex.width, tex.height)));
  s.uvX = static_cast<float>(tex.border) / static_cast<float>(tex.width);
  s.uvY = static_cast<float>(tex.border) / static_cast<float>(tex.height);
  return s;
}

namespace {

// The picture in nine pieces: corners at a constant size, edges stretched one way, the middle
// both ways.
void DrawSliced(ImDrawList& list, ImTextureID id, ImVec2 min, ImVec2 max, const NineSlice& s,
                ImU32 col) {
  const float xs[4] = {min.x, min.x + s.corner, max.x - s.corner, max.x};
  const float ys[4] = {min.y, min.y + s.corner, max.y - s.corner, max.y};
  const float us[4] = {0, s.uvX, 1 - s.uvX, 1};
  const float vs[4] = {0, s.uvY, 1 - s.uvY, 1};
  list.PushTextureID(id);
  list.PrimReserve(9 * 6, 9 * 4);
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column)
      list.PrimRectUV({xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}, {us[column], vs[row]},
                      {us[column + 1], vs[row + 1]}, col);
  list.PopTextureID();
}

void DrawImage(ImDrawList& list, const TextureFn& textures, const UiPaint& item, int screenHeight) {
  float top = static_cast<float>(screenHeight) - (item.rect.y + item.rect.height);
  ImVec2 min{item.rect.x, top}, max{item.rect.x + item.rect.width, top + item.rect.height};
  ImU32 col = ToU32(item.color);
  if ((col >> IM_COL32_A_SHIFT) == 0) return;
  PaintTexture tex = textures(item.texture);
  bool textured = !item.texture.empty() && tex.id != 0;
  ImVec2 uvMin{0, 0}, uvMax{1, 1};
  if (item.imageType == ImageType::kFilled) {
    float f = std::clamp(item.fillAmount, 0.0f, 1.0f);
    if (f <= 0) return;
    if (item.fillMethod == FillMethod::kRadial) {
      // The fan samples whatever texture is bound, so an untextured fill binds the one named
      // "white".
      list.PushTextureID(TexId(textured ? tex.id : textures("white").id));
      RadialFill(list, min, max, item, col);
      list.PopTextureID();
      return;
    }
    if (item.fillMethod == FillMethod::kHorizontal) {
      // The uv range shrinks with the rect, so the picture is cropped, not squeezed: 200 pixels at
      // 0.25 shows the left 50 with u from 0 to 0.25.
      float w = (max.x - min.x) * f;
      if (item.fillOrigin == 0)
        max.x = min.x + w, uvMax.x = f;
      else
        min.x = max.x - w, uvMin.x = 1 - f;
    } else {
      float h = (max.y - min.y) * f;
      if (item.fillOrigin == 0)
        min.y = max.y - h, uvMin.y = 1 - f;
      else
        max.y = min.y + h, uvMax.y = f;
    }
  }
  const NineSlice slice = textured ? SliceRect(max.x - min.x, max.y - min.y, tex) : NineSlice{};
  if (slice.corner > 0)
    DrawSliced(list, TexId(tex.id), min, max, slice, col);  // a fill shortens the whole shape
  else if (textured)
    list.AddImage(TexId(tex.id), min, max, uvMin, uvMax, col);
  else
    list.AddRectFilled(min, max, col, std::min(6.0f, (max.y - min.y) * 0.2f));
}

// Lines of `text` wrapped to `width` (explicit newlines kept).
std::vector<std::pair<const char*, const char*>> WrapLines(const ImFont& font, float scale,
                                                           const std::string& text, float width) {
  // The pairs point into `text`, which has to outlive them.
  std::vector<std::pair<const char*, const char*>> lines;
  const char* s = text.c_str();
  const char* end = s + text.size();
  while (s < end) {
    const char* nl = std::find(s, end, '\n');
    const char* cut = width > 0 ? font.CalcWordWrapPositionA(scale, s, nl, width) : nl;
    if (cut == s) cut = std::min(nl, s + 1);  // a single glyph wider than the rect still shows
    lines.emplace_back(s, cut);
    s = cut;
    while (s < end && *s == ' ') ++s;
    // The newline that ended this line is swallowed, also after skipped spaces, so a wrap just
    // before it adds no blank line; "a\n\nb" still gives "a", "" and "b".
    if (s < end && *s == '\n' && s == nl) ++s;
  }
  return lines;
}

void DrawText(ImDrawList& list, const FontSet& fonts, ImVec2 min, ImVec2 max,
              const std::string& text, float pixels, int alignment, ImU32 col) {
  if (text.empty() || (col >> IM_COL32_A_SHIFT) == 0) return;
  ImFont* font = fonts.Pick(pixels);
  if (!font) return;
  float scale = pixels / font->FontSize;
  auto lines = WrapLines(*font, scale, text, max.x - min.x);
  float lineHeight = pixels * 1.15f;
  float total = lineHeight * static_cast<float>(lines.size());
  // Alignments count row by row: 5 is column 2, row 1, the middle right.
  int column = alignment % 3, row = alignment / 3;  // rows from the top
  float y = row == 0 ? min.y : row == 1 ? (min.y + max.y - total) * 0.5f : max.y - total;
  for (auto [b, e] : lines) {
    // Each line is measured on its own for centring; wrapping is off here because WrapLines has
    // already cut the text.
    float w = font->CalcTextSizeA(pixels, 1e9f, 0, b, e).x;
    float x = column == 0 ? min.x : column == 1 ? (min.x + max.x - w) * 0.5f : max.x - w;
    // A soft shadow keeps light labels readable over the bright sky.
    ImU32 shadow = IM_COL32(0, 0, 0, ((col >> IM_COL32_A_SHIFT) & 0xff) / 3);
    float off = std::max(1.0f, pixels / 18.0f);
    list.AddText(font, pixels, {x + off, y + off}, shadow, b, e);
    list.AddText(font, pixels, {x, y}, col, b, e);
    y += lineHeight;
  }
}

}  // namespace

// Relies on `fonts` being sorted by size. A request above the largest gets that one, scaled up; an
// empty set gives null, and DrawText then draws nothing.
ImFont* FontSet::Pick(float pixels) const {
  for (const auto& [size, font] : fonts)
    if (size >= pixels) return font;
  return fonts.empty() ? nullptr : fonts.back().second;
}

void DrawUiItem(ImDrawList& list, const FontSet& fonts, const TextureFn& textures,
                const UiPaint& item, int screenHeight) {
  // Intersects with the clip already in force; the same flag guards the pop below, keeping pushes
  // and pops paired.
  if (item.clipped) {
    float clipTop = static_cast<float>(screenHeight) - (item.clip.y + item.clip.height);
    list.PushClipRect({item.clip.x, clipTop},
                      {item.clip.x + item.clip.width, clipTop + item.clip.height}, true);
  }
  if (item.kind == UiPaint::Kind::kImage) {
    DrawImage(list, textures, item, screenHeight);
  } else {
    float top = static_cast<float>(screenHeight) - (item.rect.y + item.rect.height);
    DrawText(list, fonts, {item.rect.x, top},
             {item.rect.x + item.rect.width, top + item.rect.height}, item.text, item.fontPixels,
             item.alignment, ToU32(item.color));
  }
  if (item.clipped) list.PopClipRect();
}

void DrawGuiCommand(ImDrawList& list, const FontSet& fonts, const TextureFn& textures,
                    const GuiDrawCommand& cmd) {
  ImVec2 min{cmd.rect.x, cmd.rect.y},
      max{cmd.rect.x + cmd.rect.width, cmd.rect.y + cmd.rect.height};
  switch (cmd.kind) {
    case GuiDrawCommand::Kind::kBox: {
      // The immediate-mode box is a dark, see-through panel tinted by the colour.
      Color c{0.08f * cmd.color.r, 0.09f * cmd.color.g, 0.1f * cmd.color.b, 0.55f * cmd.color.a};
      list.AddRectFilled(min, max, ToU32(c), 6.0f);
      list.AddRect(min, max, ToU32({1, 1, 1, 0.25f * cmd.color.a}), 6.0f);
      break;
    }
    case GuiDrawCommand::Kind::kTexture: {
      PaintTexture tex = textures(cmd.texture);
      // Unlike in DrawImage, a missing texture leaves nothing on screen here instead of a panel.
      if (tex.id) list.AddImage(TexId(tex.id), min, max, {0, 0}, {1, 1}, ToU32(cmd.color));
      break;
    }
    case GuiDrawCommand::Kind::kLabel:
      // The label's words travel in the command's `texture` field.
      DrawText(list, fonts, min, max, cmd.texture, 20.0f, TextAnchor::kUpperLeft, ToU32(cmd.color));
      break;
  }
}

}  // namespace pf::desktop
