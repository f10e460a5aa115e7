#pragma once
// Draws a gathered RenderScene with GL: per camera the opaque meshes nearest first, lit by up to
// four lights with distance fog in the sky's colour, then a sky from its background colour where
// they left the picture uncovered, then the see-through ones back to front.
//
// Owns: its shader programs (one per lit variant in use, made when first needed). Uses the
// GpuResources it is given (not owned, outlives it). Needs a current GL context for its whole
// life. Each camera clears as its view says (sky, flat colour, depth only or nothing) and draws
// only the layers of its culling mask, so a gun camera that clears depth only draws the rifle over
// the view.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/backends/gl/DrawOrder.h"
#include "engine/backends/gl/GpuResources.h"
#include "engine/backends/gl/RenderScene.h"
#include "engine/backends/gl/Shaders.h"

namespace pf::render {

class WorldRenderer {
 public:
  explicit WorldRenderer(GpuResources& resources);
  ~WorldRenderer();
  WorldRenderer(const WorldRenderer&) = delete;
  WorldRenderer& operator=(const WorldRenderer&) = delete;

  bool ready() const { return lit_[kFullest].program != 0 && sky_ != 0; }
  // Draws into the current framebuffer of widthPx x heightPx; returns the number of meshes drawn.
  int Draw(const RenderScene& scene, int widthPx, int heightPx);
  // Draw calls the last frame's meshes took.
  int drawCalls() const { return calls_; }

 private:
  // A lit program and where its uniforms are.
  struct LitProgram {
    uint32_t program = 0;
    bool failed = false;  // compiling it failed once; not tried again
    int viewProjection = -1, eye = -1, ambient = -1, fog = -1, texture = -1;
    int lightPos = -1, lightColor = -1;
    // The camera whose values it holds (frame and camera number), so each is set once.
    uint64_t cameraStamp = 0;
    // The camera's point lights its light uniforms hold (bits; -1: none set for this camera).
    int pointLights = -1;
  };
  // The form that draws anything (textured, four point lights): used when another cannot be made.
  static constexpr int kFullest = LitVariant{0, LitVariant::kMaxLights, true, false}.Index();

  void DrawSky(const CameraView& cam, float aspect);
  // Fog colour and reach come from `fogFrom`, the camera that painted the background; the sky is
  // drawn between the opaque and the see-through meshes when `sky` is set.
  int DrawItems(const RenderScene& scene, const CameraView& cam, const CameraView& fogFrom,
                const Mat4& viewProjection, bool sky, float aspect, int viewportHeight);
  LitProgram& Program(const LitVariant& v);
  // Points the instance attributes of the bound vertex array at instance `first` onwards.
  void BindInstances(int first);
  static constexpr int kInstanceFloats = 16 + 16 + 4 + 3;
  LitProgram& Make(const LitVariant& v);

  GpuResources& resources_;
  // Kept between frames so drawing a frame allocates nothing once the lists have grown.
  CameraDraws draws_;
  MeshLookup meshes_;
  std::array<LitProgram, LitVariant::kCount> lit_{};
  uint64_t cameraStamp_ = 0;
  uint32_t sky_ = 0;
  uint32_t instanceBuffer_ = 0;
  std::vector<float> instances_;  // this camera's, kInstanceFloats each; kept between frames
  int calls_ = 0;
  bool handedOff_ = false;  // this frame's early flush is done (see PlanHandOff)
};

}  // namespace pf::render
