#pragma once
// Turns the world's active cameras, lights, mesh renderers and line renderers into a RenderScene.
// No GL: tests check what a scene would draw without a window.
#include "engine/backends/gl/RenderScene.h"

namespace pf {
class World;
}

namespace pf::render {

// Enabled cameras on active objects sorted by depth (creation order among equals); enabled lights
// and renderers on active objects. Line renderers become thin unlit cylinders, one per segment.
RenderScene GatherScene(World& world);
// The same into `out`, whose lists are cleared first and keep their capacity, so a frame's
// gathering allocates nothing once they have grown.
void GatherScene(World& world, RenderScene& out);

}  // namespace pf::render
