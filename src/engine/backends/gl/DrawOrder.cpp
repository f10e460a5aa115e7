#include "engine/backends/gl/DrawOrder.h"

#include <algorithm>
#include <bit>
#include <cmath>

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

// The point lights of `points` that may add light to a mesh within `radius` of `centre`, as bits.
// Beyond its range a light adds exactly nothing (its fall-off is clamped to zero), so leaving it
// out changes no pixel; the margins cover single-precision distances in the shader.
unsigned PointLightsReaching(const PointLightReach& points, Vec3 centre, float radius) {
  unsigned bits = 0;
  for (int i = 0; i < points.count; ++i) {
    const float reach = std::max(points.range[i], 0.001f) * 1.01f + radius * 1.02f + 0.05f;
    if (Vec3::Distance(points.position[i], centre) <= reach) bits |= 1u << i;
  }
  return bits;
}

// The runs of equal batch numbers in a list sorted by them.
void Runs(const std::vector<DrawEntry>& list, std::vector<DrawBatch>& batches) {
  batches.clear();
  for (int i = 0; i < static_cast<int>(list.size()); ++i) {
    if (i == 0 || list[static_cast<size_t>(i)].batch != list[static_cast<size_t>(i - 1)].batch)
      batches.push_back({i, 0});
    ++batches.back().count;
  }
}

// Gathers the opaque entries into batches (see CameraDraws::opaque).
void BatchOpaque(CameraDraws& out) {
  std::vector<DrawEntry>& list = out.opaque;
  out.heads.clear();
  out.groups.clear();
  for (int i = 0; i < static_cast<int>(list.size()); ++i) {
    DrawEntry& e = list[static_cast<size_t>(i)];
    e.rank = 0;
    if (e.item->group != 0) {
      // Groups are few meshes each and the list of groups met so far is short-lived: a search
      // from the back finds the group of the previous entries first.
      auto g = std::find_if(out.groups.rbegin(), out.groups.rend(),
                            [&](const auto& entry) { return entry.first == e.item->group; });
      if (g == out.groups.rend()) {
        out.groups.push_back({e.item->group, {0, i}});
      } else {
        auto& [rank, last] = g->second;
        if (!SameBatch(list[static_cast<size_t>(last)], e)) ++rank;
        last = i;
        e.rank = rank;
      }
    }
    auto head = std::find_if(out.heads.begin(), out.heads.end(), [&](const CameraDraws::Head& h) {
      return h.rank == e.rank && SameBatch(list[static_cast<size_t>(h.entry)], e);
    });
    e.batch = static_cast<int>(head - out.heads.begin());
    if (head == out.heads.end()) out.heads.push_back({e.rank, i});
  }
  std::stable_sort(list.begin(), list.end(), [](const DrawEntry& a, const DrawEntry& b) {
    return a.rank != b.rank ? a.rank < b.rank : a.batch < b.batch;
  });
  Runs(list, out.opaqueBatches);
}

// Within each opaque batch, a flat plane moves ahead of the planes before it that lie parallel to
// it and behind it as the camera sees them, so the depth test turns the hidden one away before it
// is shaded (a yard laid over a meadow a few millimetres up). Scene order stays wherever it could
// decide a pixel: for planes at an angle (they may meet), for planes so close that their depths
// may round to the same value (the later one wins those ties), and for every other shape.
void FrontPlanesFirst(CameraDraws& out, const CameraView& cam) {
  const float n = cam.nearClip, f = cam.farClip;
  // One step of a 24-bit depth at view depth z is about k z^2; a tie needs the planes closer than
  // that along the line of sight, so a generous multiple of it is kept clear.
  const float k = (f - n) / (f * n) / 16777216.0f * 16.0f;
  struct Plane {
    Vec3 normal;
    float offset, reach;  // n . p for points p on it; how far from the eye any of it lies
  };
  auto planeOf = [&](const DrawEntry& e) {
    const Mat4& m = e.item->normal;
    const Vec3 normal = Vec3{m.at(0, 1), m.at(1, 1), m.at(2, 1)}.Normalized();
    const Vec3 at{e.item->model.at(0, 3), e.item->model.at(1, 3), e.item->model.at(2, 3)};
    return Plane{normal, Vec3::Dot(normal, at),
                 Vec3::Distance(at, cam.position) + WorldRadius(e.item->model, e.mesh->radius)};
  };
  // Whether `a` may be drawn before `b` (which comes first now) with no pixel changing, and
  // whether that helps: parallel, clear of ties, and `a` the nearer of the two.
  auto frontOf = [&](const DrawEntry& a, const DrawEntry& b) {
    const Plane pa = planeOf(a), pb = planeOf(b);
    const float along = Vec3::Dot(pa.normal, pb.normal);
    if (std::fabs(along) < 0.99999f) return false;
    const float eye = Vec3::Dot(pa.normal, cam.position);
    const float ha = eye - pa.offset, hb = eye - pb.offset * (along > 0 ? 1.0f : -1.0f);
    if ((ha > 0) != (hb > 0) || std::fabs(ha) >= std::fabs(hb)) return false;
    // Along a line of sight meeting both the planes lie gap * z / h apart in view depth.
    const float gap = std::fabs(hb - ha);
    const float reach = std::min({pa.reach, pb.reach, f});
    return gap > k * reach * std::fabs(ha);
  };
  for (const DrawBatch& batch : out.opaqueBatches) {
    if (batch.count < 2 || out.opaque[static_cast<size_t>(batch.first)].item->mesh != "plane")
      continue;
    const auto begin = out.opaque.begin() + batch.first;
    for (int i = 1; i < batch.count; ++i) {
      int at = i;
      while (at > 0 && frontOf(begin[i], begin[at - 1])) --at;
      std::rotate(begin + at, begin + i, begin + i + 1);
    }
  }
}

bool Overlap(const float a[4], const float b[4]) {
  return a[0] <= b[2] && b[0] <= a[2] && a[1] <= b[3] && b[1] <= a[3];
}

// The screen rectangle a sphere stays in: each of its points moves clip x, y and w by at most
// the radius times the length of that row of the matrix, and x / w is largest and smallest at the
// corners of those ranges. A sphere reaching behind the eye may cover anything.
void ScreenRect(const Mat4& vp, Vec3 c, float radius, float out[4]) {
  auto row = [&](int r) {
    return vp.at(r, 0) * c.x + vp.at(r, 1) * c.y + vp.at(r, 2) * c.z + vp.at(r, 3);
  };
  auto reach = [&](int r) {
    return radius * std::sqrt(vp.at(r, 0) * vp.at(r, 0) + vp.at(r, 1) * vp.at(r, 1) +
                              vp.at(r, 2) * vp.at(r, 2));
  };
  const float w = row(3), dw = reach(3);
  if (w - dw <= 1e-4f) {
    out[0] = out[1] = -1e30f;
    out[2] = out[3] = 1e30f;
    return;
  }
  for (int axis = 0; axis < 2; ++axis) {
    const float v = row(axis), dv = reach(axis);
    float lo = 1e30f, hi = -1e30f;
    for (float a : {v - dv, v + dv})
      for (float b : {w - dw, w + dw}) {
        lo = std::min(lo, a / b);
        hi = std::max(hi, a / b);
      }
    out[axis] = lo;
    out[axis + 2] = hi;
  }
}

// Gathers the see-through entries into batches (see CameraDraws::blended).
void BatchBlended(CameraDraws& out) {
  std::vector<DrawEntry>& list = out.blended;
  out.heads.clear();
  for (int i = 0; i < static_cast<int>(list.size()); ++i) {
    DrawEntry& e = list[static_cast<size_t>(i)];
    // From the last batch back: join the first of the same kind unless a batch on the way, drawn
    // before this mesh until now and after it once it joins, overlaps it on screen.
    int join = -1;
    for (int b = static_cast<int>(out.heads.size()) - 1; b >= 0; --b) {
      CameraDraws::Head& h = out.heads[static_cast<size_t>(b)];
      if (SameBatch(list[static_cast<size_t>(h.entry)], e)) {
        join = b;
        break;
      }
      if (Overlap(h.screen, e.screen)) break;
    }
    if (join < 0) {
      join = static_cast<int>(out.heads.size());
      out.heads.push_back({0, i, {e.screen[0], e.screen[1], e.screen[2], e.screen[3]}});
    } else {
      float* r = out.heads[static_cast<size_t>(join)].screen;
      r[0] = std::min(r[0], e.screen[0]);
      r[1] = std::min(r[1], e.screen[1]);
      r[2] = std::max(r[2], e.screen[2]);
      r[3] = std::max(r[3], e.screen[3]);
    }
    e.batch = join;
  }
  std::stable_sort(list.begin(), list.end(),
                   [](const DrawEntry& a, const DrawEntry& b) { return a.batch < b.batch; });
  Runs(list, out.blendedBatches);
}

}  // namespace

void PlanHandOff(CameraDraws& out, const Mat4& viewProjection) {
  out.handOffAfter = -1;
  float queued = 0;
  long triangles = 0;
  const int last = static_cast<int>(out.opaqueBatches.size()) - 1;
  for (int b = 0; b < last; ++b) {
    const DrawBatch& batch = out.opaqueBatches[static_cast<size_t>(b)];
    triangles +=
        static_cast<long>(out.opaque[static_cast<size_t>(batch.first)].mesh->indexCount / 3) *
        batch.count;
    for (int i = batch.first; i < batch.first + batch.count; ++i) {
      const DrawEntry& e = out.opaque[static_cast<size_t>(i)];
      const Vec3 centre{e.item->model.at(0, 3), e.item->model.at(1, 3), e.item->model.at(2, 3)};
      float r[4];
      ScreenRect(viewProjection, centre, WorldRadius(e.item->model, e.mesh->radius), r);
      // Normalised device coordinates: the viewport spans 2 x 2.
      const float w = std::clamp(r[2], -1.0f, 1.0f) - std::clamp(r[0], -1.0f, 1.0f);
      const float h = std::clamp(r[3], -1.0f, 1.0f) - std::clamp(r[1], -1.0f, 1.0f);
      queued += std::max(w, 0.0f) * std::max(h, 0.0f) * 0.25f;
    }
    if (queued >= kHandOffCoverage && triangles >= kHandOffTriangles) {
      out.handOffAfter = b;
      return;
    }
  }
}

bool SameBatch(const DrawEntry& a, const DrawEntry& b) {
  return a.mesh == b.mesh && a.variant == b.variant && a.pointLights == b.pointLights &&
         (!a.variant.textured || a.item->texture == b.item->texture);
}

void OrderDraws(const RenderScene& scene, const CameraView& cam, const Mat4& viewProjection,
                const LitVariant& lights, const MeshLookup& meshes, CameraDraws& out,
                float pixelsAtUnitDistance, const PointLightReach& points) {
  out.opaque.clear();
  out.blended.clear();
  const Frustum view = Frustum::FromViewProjection(viewProjection);
  for (const MeshItem& item : scene.items) {
    if (cam.cullingMask != -1 && !(cam.cullingMask & (1 << item.layer))) continue;
    // A mesh the GL does not know is not drawn.
    const GpuMesh* mesh = meshes(item.mesh);
    if (!mesh) continue;
    const Vec3 centre{item.model.at(0, 3), item.model.at(1, 3), item.model.at(2, 3)};
    const float radius = WorldRadius(item.model, mesh->radius);
    // Outside the view: not sent at all. A margin: the sphere is exact, the planes come from
    // single-precision matrices.
    if (!view.MayContainSphere(centre, radius * 1.02f + 0.05f)) continue;
    const bool blended = item.color.a < 0.999f;
    const Vec3 from = blended ? centre : item.groupOrigin;
    // The nearest any of its surface can be: the mesh's size on screen is at most this much.
    const float reach = Vec3::Distance(centre, cam.position) - radius;
    if (pixelsAtUnitDistance > 0 && !mesh->coarser.empty() && reach > cam.nearClip)
      mesh = Coarsest(mesh, item.model, pixelsAtUnitDistance / reach);
    DrawEntry e{&item, mesh, Vec3::Distance(from, cam.position), VariantFor(item, lights)};
    if (!e.variant.unlit) {
      e.pointLights = (1u << e.variant.point) - 1;
      if (points.count == e.variant.point && points.count > 0) {
        e.pointLights = PointLightsReaching(points, centre, radius);
        e.variant.point = std::popcount(e.pointLights);
      }
    }
    if (blended)
      ScreenRect(viewProjection, centre, WorldRadius(item.model, e.mesh->radius) * 1.02f + 0.05f,
                 e.screen);
    (blended ? out.blended : out.opaque).push_back(e);
  }
  std::stable_sort(out.opaque.begin(), out.opaque.end(),
                   [](const DrawEntry& a, const DrawEntry& b) { return a.distance < b.distance; });
  std::stable_sort(out.blended.begin(), out.blended.end(),
                   [](const DrawEntry& a, const DrawEntry& b) { return a.distance > b.distance; });
  BatchOpaque(out);
  FrontPlanesFirst(out, cam);
  BatchBlended(out);
  PlanHandOff(out, viewProjection);
}

}  // namespace pf::render
