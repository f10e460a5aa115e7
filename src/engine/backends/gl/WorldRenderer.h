#pragma once
// Draws a gathered RenderScene with GL: per camera a sky from its background colour, then the
// opaque meshes lit by up to four lights with distance fog in the sky's colour, then the
// see-through ones back to front.
//
// Owns: its two shader programs. Uses the GpuResources it is given (not owned, outlives it).
// Needs a current GL context for its whole life. Each camera clears as its view says (sky, flat
// colour, depth only or nothing) and draws only the layers of its culling mask, so a gun camera
// that clears depth only draws the rifle over the view.
#include <cstdint>
#include <vector>

#include "engine/backends/gl/GpuResources.h"
#include "engine/backends/gl/RenderScene.h"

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
  // Fog colour and reach come from `fogFrom`, the camera that painted the background.
  int DrawItems(const RenderScene& scene, const CameraView& cam, const CameraView& fogFrom,
                const Mat4& viewProjection);

  // A mesh to draw for the current camera, with its distance from the camera.
  struct Order {
    const MeshItem* item;
    const GpuMesh* mesh;
    float distance;
  };

  GpuResources& resources_;
  // Kept between frames so drawing a frame allocates nothing once the lists have grown.
  std::vector<Order> opaque_, blended_;
  uint32_t lit_ = 0;
  uint32_t sky_ = 0;
};

}  // namespace pf::render
