#pragma once
// Drawing of interface items into an ImGui draw list: filled images (horizontal, vertical and
// radial fill), panels, wrapped and anchored text, and the immediate-mode commands.
#include <imgui.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/backends/imgui/UiPaint.h"
#include "platform/GuiEvent.h"

namespace pf::desktop {

// Fonts by the pixel size they were baked at, smallest first; text picks the first one at least
// as large as it needs and scales it down.
struct FontSet {
  std::vector<std::pair<float, ImFont*>> fonts;
  ImFont* Pick(float pixels) const;
};

using TextureFn = std::function<PaintTexture(const std::string&)>;

void DrawUiItem(ImDrawList& list, const FontSet& fonts, const TextureFn& textures,
                const UiPaint& item, int screenHeight);
void DrawGuiCommand(ImDrawList& list, const FontSet& fonts, const TextureFn& textures,
                    const GuiDrawCommand& cmd);

}  // namespace pf::desktop
