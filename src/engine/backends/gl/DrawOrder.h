#pragma once
// What one camera draws and in which order, decided before any GL call so it is tested headless.
//
// Opaque meshes go nearest first, group by group (MeshItem::groupOrigin): the software rasteriser
// tests depth before it shades, so a pixel already covered by something nearer costs almost
// nothing. See-through meshes go farthest
// first, as blending needs. Each mesh carries the shader variant that draws it: the lights that
// reach the camera are the same for every mesh, so the variant differs only in whether the mesh
// is lit and whether it has a texture.
#include <functional>
#include <string>
#include <vector>

#include "engine/backends/gl/Frustum.h"
#include "engine/backends/gl/GpuResources.h"
#include "engine/backends/gl/RenderScene.h"
#include "engine/backends/gl/Shaders.h"

namespace pf::render {

// The variant for an item under `lights` (which gives the light counts): untextured when the item
// names no texture or plain white, which multiplies by one.
LitVariant VariantFor(const MeshItem& item, const LitVariant& lights);

struct DrawEntry {
  const MeshItem* item = nullptr;
  const GpuMesh* mesh = nullptr;
  float distance = 0;  // from the camera: to the group's origin (opaque) or the mesh's (blended)
  LitVariant variant;
};

struct CameraDraws {
  std::vector<DrawEntry> opaque;   // nearest first
  std::vector<DrawEntry> blended;  // farthest first
};

// The mesh of a name, or nullptr when there is none (the item is skipped).
using MeshLookup = std::function<const GpuMesh*(const std::string& name)>;

// How far a coarser form may lie from the true shape on screen, in pixels.
constexpr float kCoarserMeshPixels = 0.25f;

// Fills `out` (cleared first; its vectors keep their capacity) with the items of `scene` that
// `cam` draws: those on a layer of its culling mask whose bounding sphere may reach the view of
// `viewProjection`. Equal distances keep the scene's order. `pixelsAtUnitDistance` is the size in
// pixels of one unit one unit ahead of the camera (0: every mesh in its finest form); each round
// mesh takes its coarsest form that stays within kCoarserMeshPixels of its true shape.
void OrderDraws(const RenderScene& scene, const CameraView& cam, const Mat4& viewProjection,
                const LitVariant& lights, const MeshLookup& meshes, CameraDraws& out,
                float pixelsAtUnitDistance = 0);

}  // namespace pf::render
