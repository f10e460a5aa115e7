#pragma once
// Generated meshes for the built-in shapes a mesh renderer can name. Pure geometry, no GL, so it
// is tested headless. Sizes follow the usual primitive conventions: cube side 1, sphere diameter
// 1, cylinder and capsule 2 high and 1 across, plane 10 x 10 facing up, quad 1 x 1 facing -z.
//
// Invariant: every triangle's vertices are ordered so that cross(b - a, c - a) points along the
// surface normal (outward); the renderer culls with that convention.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace pf::render {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;
};

// The names a mesh renderer may give; anything else has no mesh.
std::optional<MeshData> BuildMesh(std::string_view name);

// A coarser form of a round shape, for when it covers few pixels. `error` is how far, in the
// mesh's own units, its surface may lie inside the true round shape (the finest form's own error
// is smaller still).
struct CoarserMesh {
  MeshData data;
  float error = 0;
};
// The coarser forms of a named shape, finest first; none for flat shapes and unknown names.
std::vector<CoarserMesh> BuildCoarserMeshes(std::string_view name);

MeshData BuildCube();
MeshData BuildSphere(int segments, int rings);
MeshData BuildCylinder(int segments);
MeshData BuildPlane(int cells);
MeshData BuildQuad();
MeshData BuildCapsule(int segments, int ringsPerCap);

}  // namespace pf::render
