#include "engine/backends/gl/DrawOrder.h"

#include <algorithm>

namespace pf::render {

LitVariant VariantFor(const MeshItem& item, const LitVariant& lights) {
  LitVariant v;
  v.unlit = item.unlit;
  v.textured = !item.texture.empty() && item.texture != "white";
  if (!v.unlit) {
    v.directional = lights.directional;
    v.point = lights.point;
  }
  return v;
}

namespace {

// The coarsest form of `mesh` whose error stays within kCoarserMeshPixels at `pixelsPerUnit`.
const GpuMesh* Coarsest(const GpuMesh* mesh, const Mat4& model, float pixelsPerUnit) {
  const GpuMesh* best = mesh;
  for (const GpuMesh& c : mesh->coarser) {
    if (WorldRadius(model, c.error) * pixelsPerUnit > kCoarserMeshPixels) break;
    best = &c;
  }
  return best;
}

}  // namespace

void OrderDraws(const RenderScene& scene, const CameraView& cam, const Mat4& viewProjection,
                const LitVariant& lights, const MeshLookup& meshes, CameraDraws& out,
                float pixelsAtUnitDistance) {
  out.opaque.clear();
  out.blended.clear();
  const Frustum view = Frustum::FromViewProjection(viewProjection);
  for (const MeshItem& item : scene.items) {
    if (cam.cullingMask != -1 && !(cam.cullingMask & (1 << item.layer))) continue;
    // A mesh the GL does not know is not drawn.
    const GpuMesh* mesh = meshes(item.mesh);
    if (!mesh) continue;
    const Vec3 centre{item.model.at(0, 3), item.model.at(1, 3), item.model.at(2, 3)};
    // Outside the view: not sent at all. A margin: the sphere is exact, the planes come from
    // single-precision matrices.
    if (!view.MayContainSphere(centre, WorldRadius(item.model, mesh->radius) * 1.02f + 0.05f))
      continue;
    const bool blended = item.color.a < 0.999f;
    const Vec3 from = blended ? centre : item.groupOrigin;
    // The nearest any of its surface can be: the mesh's size on screen is at most this much.
    const float reach =
        Vec3::Distance(centre, cam.position) - WorldRadius(item.model, mesh->radius);
    if (pixelsAtUnitDistance > 0 && !mesh->coarser.empty() && reach > cam.nearClip)
      mesh = Coarsest(mesh, item.model, pixelsAtUnitDistance / reach);
    DrawEntry e{&item, mesh, Vec3::Distance(from, cam.position), VariantFor(item, lights)};
    (blended ? out.blended : out.opaque).push_back(e);
  }
  std::stable_sort(out.opaque.begin(), out.opaque.end(),
                   [](const DrawEntry& a, const DrawEntry& b) { return a.distance < b.distance; });
  std::stable_sort(out.blended.begin(), out.blended.end(),
                   [](const DrawEntry& a, const DrawEntry& b) { return a.distance > b.distance; });
}

}  // namespace pf::render
