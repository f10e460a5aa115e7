#pragma once
// What one camera draws and in which order, decided before any GL call so it is tested headless.
//
// Opaque meshes go nearest first, group by group (MeshItem::groupOrigin): the software rasteriser
// tests depth before it shades, so a pixel already covered by something nearer costs almost
// nothing. Meshes that share a form, variant and texture are then gathered into instanced calls
// (each draw call costs the driver about as much as a few thousand triangles); inside a call of
// ground planes, a plane lying parallel over another (clear of depth ties) is drawn before it.
// See-through meshes go farthest first, as blending needs. Each mesh carries the shader variant
// that draws it: the lights that reach the camera are the same for every mesh, except that a point
// light is left out of the meshes that lie wholly beyond its range (it would add exactly nothing
// there), so the variant differs in whether the mesh is lit, whether it has a texture and how many
// of the point lights reach it.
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

// The point lights a camera lights its meshes with, in the order of their uniforms (after the
// directional ones): where each stands and how far it reaches.
struct PointLightReach {
  int count = 0;
  Vec3 position[LitVariant::kMaxLights];
  float range[LitVariant::kMaxLights] = {};
};

struct DrawEntry {
  const MeshItem* item = nullptr;
  const GpuMesh* mesh = nullptr;
  float distance = 0;  // from the camera: to the group's origin (opaque) or the mesh's (blended)
  LitVariant variant;
  // Bit i: the camera's point light i reaches the mesh (variant.point counts them).
  unsigned pointLights = 0;
  // Opaque: how many times the batch changed before it within its group, and its batch's number.
  int rank = 0;
  int batch = 0;
  // See-through: a rectangle on screen (normalised device x and y, low then high) it stays in.
  float screen[4] = {};
};

// Entries first .. first + count - 1 of a list, drawn by one instanced call: the same mesh form,
// shader variant and texture.
struct DrawBatch {
  int first = 0;
  int count = 0;
};

// Whether two entries can share one instanced call: the same form, variant, lights and texture.
bool SameBatch(const DrawEntry& a, const DrawEntry& b);

struct CameraDraws {
  // Opaque meshes in batches: every batch of rank 0 (the first meshes of each group), then of
  // rank 1 and so on, each batch placed by its nearest mesh and holding its meshes nearest first.
  // A group's meshes are thus still drawn in scene order (but for parallel planes, see above),
  // while meshes of different groups, which the depth test keeps apart, share calls.
  std::vector<DrawEntry> opaque;
  std::vector<DrawBatch> opaqueBatches;
  // See-through meshes farthest first, except that a mesh may join an earlier batch when it
  // overlaps on screen nothing drawn between: blending then gives the same picture.
  std::vector<DrawEntry> blended;
  std::vector<DrawBatch> blendedBatches;
  // The opaque batch after which the calls queued so far go to the rasteriser (see
  // PlanHandOff); -1: none.
  int handOffAfter = -1;

  // Kept for the next camera: the batch heads (with, for see-through ones, the screen rectangle
  // of all their meshes) and each group's last entry and rank.
  struct Head {
    int rank;
    int entry;
    float screen[4];
  };
  std::vector<Head> heads;
  std::vector<std::pair<uint32_t, std::pair<int, int>>> groups;  // group, (rank, last entry)
};

// The software rasteriser starts shading a frame's calls only once they are flushed, and then
// shades on its own threads while this thread goes on submitting (vertex work and binning, a
// third of the frame or more). Flushing once the first batches hold a good share of both (the
// ground, the near buildings) lets the two run at the same time instead of one after the other;
// too early, and the rasteriser soon waits again for the rest. The driver holds two lots of
// queued work: a second flush in one frame would wait for the first to be shaded, so the renderer
// flushes early at most once a frame. A flush never changes what is drawn.
constexpr float kHandOffCoverage = 0.3f;  // share of the viewport
constexpr long kHandOffTriangles = 4000;

// Sets out.handOffAfter to the first opaque batch, but the last, that brings what is queued up to
// it to kHandOffCoverage of the viewport (each mesh's bounding rectangle within the viewport,
// summed) and to kHandOffTriangles triangles; -1 when none does.
void PlanHandOff(CameraDraws& out, const Mat4& viewProjection);

// The mesh of a name, or nullptr when there is none (the item is skipped).
using MeshLookup = std::function<const GpuMesh*(const std::string& name)>;

// How far a coarser form may lie from the true shape on screen, in pixels.
constexpr float kCoarserMeshPixels = 0.25f;

// Fills `out` (cleared first; its vectors keep their capacity) with the items of `scene` that
// `cam` draws: those on a layer of its culling mask whose bounding sphere may reach the view of
// `viewProjection`. Equal distances keep the scene's order. `pixelsAtUnitDistance` is the size in
// pixels of one unit one unit ahead of the camera (0: every mesh in its finest form); each round
// mesh takes its coarsest form that stays within kCoarserMeshPixels of its true shape. With
// `points` (which then lists the lights.point point lights) a lit mesh keeps only the point lights
// whose range reaches its bounding sphere; without, it keeps them all.
void OrderDraws(const RenderScene& scene, const CameraView& cam, const Mat4& viewProjection,
                const LitVariant& lights, const MeshLookup& meshes, CameraDraws& out,
                float pixelsAtUnitDistance = 0, const PointLightReach& points = {});

}  // namespace pf::render
