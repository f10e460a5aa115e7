#pragma once
// The UI elements' draw list as the painter's items. World-space canvases are left out: they
// belong to the world and are not drawn as an overlay.
#include <vector>

#include "engine/backends/imgui/UiPaint.h"

namespace pf::desktop {

std::vector<UiPaint> GatherUi();

}  // namespace pf::desktop
