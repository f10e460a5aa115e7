#pragma once
// The interface fonts baked into one ImGui atlas, and the atlas's texture.
//
// Baking needs no ImGui context and no GL, so the front end bakes on a worker thread while the
// engine and the first scene load. The texture keeps one byte a pixel (the glyphs' coverage) and
// reads as white with that alpha, which is what ImGui's own four-byte texture holds; once it is
// uploaded the atlas's pixels and the font files' bytes are freed.
//
// Owns: the atlas (its glyph tables stay for drawing text) and, once uploaded, the GL texture
// (deleted by ReleaseTexture, with the context current).
#include <imgui.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace pf::desktop {

struct BakedFonts {
  struct AtlasDeleter {
    void operator()(ImFontAtlas* atlas) const { IM_DELETE(atlas); }
  };
  std::unique_ptr<ImFontAtlas, AtlasDeleter> atlas;
  // Each baked size with its font, smallest first.
  std::vector<std::pair<float, ImFont*>> fonts;
  // The system font was missing and ImGui's own font stands in (for the caller to log).
  bool builtInFont = false;
  uint32_t texture = 0;

  // Uploads the atlas into a new GL texture, records it as the atlas's texture and frees the
  // atlas's CPU pixels and the font files' bytes; false when the atlas has no pixels.
  bool UploadTexture();
  void ReleaseTexture();
};

// Bakes body text, heading and title sizes of DejaVu Sans when the system has it, else ImGui's
// own font. Any thread.
BakedFonts BakeFonts();

}  // namespace pf::desktop
