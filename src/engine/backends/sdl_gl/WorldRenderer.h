#pragma once
// Draws a gathered RenderScene with GL: per camera a sky from its background colour, then the
// opaque meshes lit by up to four lights with distance fog in the sky's colour, then the
// see-through ones back to front.
//
// Owns: its two shader programs. Uses the GpuResources it is given (not owned, outlives it).
// Needs a current GL context for its whole life. A camera after the first clears depth only, so a
// gun camera draws over the view.
#include <cstdint>

#include "engine/backends/sdl_gl/GpuResources.h"
#include "engine/backends/sdl_gl/RenderScene.h"

namespace pf::render {

class WorldRenderer {
 public:
  explicit WorldRenderer(GpuResources& resources);
  ~WorldRenderer();
  WorldRenderer(const WorldRenderer&) = delete;
  WorldRenderer& operator=(const WorldRenderer&) = delete;

  bool ready() const { return lit_ != 0 && sky_ != 0; }
  // Draws into the current framebuffer of widthPx x heightPx; returns the number of meshes drawn.
  int Draw(const RenderScene& scene, int widthPx, int heightPx);

 private:
  void DrawSky(const CameraView& cam, float aspect);
  int DrawItems(const RenderScene& scene, const CameraView& cam, const Mat4& viewProjection);

  GpuResources& resources_;
  uint32_t lit_ = 0;
  uint32_t sky_ = 0;
};

}  // namespace pf::render
