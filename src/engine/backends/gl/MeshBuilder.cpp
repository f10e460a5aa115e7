#include "engine/backends/gl/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace pf::render {
namespace {

constexpr float kPi = 3.14159265358979f;

// Adds a triangle, turning it round when its winding disagrees with its vertices' normals, so
// each generator can list corners in whatever order is natural for it.
void AddTriangle(MeshData& m, uint32_t a, uint32_t b, uint32_t c) {
  const auto& va = m.vertices[a];
  const auto& vb = m.vertices[b];
  const auto& vc = m.vertices[c];
  Vec3 face = Vec3::Cross(vb.position - va.position, vc.position - va.position);
  Vec3 normal = va.normal + vb.normal + vc.normal;
  if (Vec3::Dot(face, normal) < 0) std::swap(b, c);
  m.indices.insert(m.indices.end(), {a, b, c});
}

void AddQuadFace(MeshData& m, Vec3 centre, Vec3 u, Vec3 v, Vec3 normal) {
  auto base = static_cast<uint32_t>(m.vertices.size());
  m.vertices.push_back({centre - u - v, normal, {0, 0}});
  m.vertices.push_back({centre + u - v, normal, {1, 0}});
  m.vertices.push_back({centre + u + v, normal, {1, 1}});
  m.vertices.push_back({centre - u + v, normal, {0, 1}});
  AddTriangle(m, base, base + 1, base + 2);
  AddTriangle(m, base, base + 2, base + 3);
}

// A grid of (columns + 1) x (rows + 1) vertices from a function of (column, row), joined into
// quads; used by the round shapes.
template <class F>
void AddGrid(MeshData& m, int columns, int rows, F vertexAt) {
  auto base = static_cast<uint32_t>(m.vertices.size());
  for (int r = 0; r <= rows; ++r)
    for (int c = 0; c <= columns; ++c) m.vertices.push_back(vertexAt(c, r));
  auto at = [&](int c, int r) { return base + static_cast<uint32_t>(r * (columns + 1) + c); };
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      // Skip slivers at the poles, where a row collapses to a point.
      Vec3 p0 = m.vertices[at(c, r)].position, p1 = m.vertices[at(c + 1, r)].position;
      Vec3 p2 = m.vertices[at(c + 1, r + 1)].position, p3 = m.vertices[at(c, r + 1)].position;
      if (Vec3::Distance(p0, p1) > 1e-6f) AddTriangle(m, at(c, r), at(c + 1, r), at(c + 1, r + 1));
      if (Vec3::Distance(p2, p3) > 1e-6f) AddTriangle(m, at(c, r), at(c + 1, r + 1), at(c, r + 1));
    }
}

void AddDisc(MeshData& m, float y, float radius, Vec3 normal, int segments) {
  auto centre = static_cast<uint32_t>(m.vertices.size());
  m.vertices.push_back({{0, y, 0}, normal, {0.5f, 0.5f}});
  for (int i = 0; i <= segments; ++i) {
    float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    Vec3 p{std::cos(a) * radius, y, std::sin(a) * radius};
    m.vertices.push_back({p, normal, {0.5f + std::cos(a) * 0.5f, 0.5f + std::sin(a) * 0.5f}});
  }
  for (int i = 0; i < segments; ++i)
    AddTriangle(m, centre, centre + 1 + static_cast<uint32_t>(i),
                centre + 2 + static_cast<uint32_t>(i));
}

}  // namespace

MeshData BuildCube() {
  MeshData m;
  const Vec3 axes[3] = {Vec3::Right(), Vec3::Up(), Vec3::Forward()};
  for (int a = 0; a < 3; ++a)
    for (float sign : {1.0f, -1.0f}) {
      Vec3 n = axes[a] * sign;
      Vec3 u = axes[(a + 1) % 3] * 0.5f, v = axes[(a + 2) % 3] * 0.5f;
      AddQuadFace(m, n * 0.5f, u, v, n);
    }
  return m;
}

MeshData BuildSphere(int segments, int rings) {
  MeshData m;
  AddGrid(m, segments, rings, [&](int c, int r) {
    float lon = 2 * kPi * static_cast<float>(c) / static_cast<float>(segments);
    float lat = kPi * static_cast<float>(r) / static_cast<float>(rings);
    Vec3 n{std::sin(lat) * std::cos(lon), -std::cos(lat), std::sin(lat) * std::sin(lon)};
    return MeshVertex{n * 0.5f,
                      n,
                      {static_cast<float>(c) / static_cast<float>(segments),
                       static_cast<float>(r) / static_cast<float>(rings)}};
  });
  return m;
}

MeshData BuildCylinder(int segments) {
  MeshData m;
  AddGrid(m, segments, 1, [&](int c, int r) {
    float a = 2 * kPi * static_cast<float>(c) / static_cast<float>(segments);
    Vec3 n{std::cos(a), 0, std::sin(a)};
    return MeshVertex{
        {n.x * 0.5f, r == 0 ? -1.0f : 1.0f, n.z * 0.5f},
        n,
        {static_cast<float>(c) / static_cast<float>(segments), static_cast<float>(r)}};
  });
  AddDisc(m, 1.0f, 0.5f, Vec3::Up(), segments);
  AddDisc(m, -1.0f, 0.5f, -Vec3::Up(), segments);
  return m;
}

MeshData BuildPlane(int cells) {
  MeshData m;
  AddGrid(m, cells, cells, [&](int c, int r) {
    float u = static_cast<float>(c) / static_cast<float>(cells);
    float v = static_cast<float>(r) / static_cast<float>(cells);
    // The texture repeats five times across, so ground and street detail keeps a useful size.
    return MeshVertex{{(u - 0.5f) * 10.0f, 0, (v - 0.5f) * 10.0f}, Vec3::Up(), {u * 5, v * 5}};
  });
  return m;
}

MeshData BuildQuad() {
  MeshData m;
  AddQuadFace(m, {}, {0.5f, 0, 0}, {0, 0.5f, 0}, -Vec3::Forward());
  return m;
}

MeshData BuildCapsule(int segments, int ringsPerCap) {
  MeshData m;
  // One grid over both caps; the rows either side of the equator are pulled half a unit apart,
  // which makes the straight middle section.
  int rows = ringsPerCap * 2 + 1;
  AddGrid(m, segments, rows, [&](int c, int r) {
    int capRow = r <= ringsPerCap ? r : r - 1;
    float lat = kPi * 0.5f * static_cast<float>(capRow) / static_cast<float>(ringsPerCap);
    float lon = 2 * kPi * static_cast<float>(c) / static_cast<float>(segments);
    Vec3 n{std::sin(lat) * std::cos(lon), -std::cos(lat), std::sin(lat) * std::sin(lon)};
    float shift = r <= ringsPerCap ? -0.5f : 0.5f;
    return MeshVertex{n * 0.5f + Vec3{0, shift, 0},
                      n,
                      {static_cast<float>(c) / static_cast<float>(segments),
                       static_cast<float>(r) / static_cast<float>(rows)}};
  });
  return m;
}

namespace {

// How far inside a round surface of `radius` the middle of a flat patch lies that spans one
// step of a circle cut into `around` pieces per turn one way and `across` the other (0: straight
// that way).
float PatchError(float radius, int around, int across) {
  const float half = kPi / static_cast<float>(around);
  const float otherHalf = across > 0 ? kPi / static_cast<float>(across) : 0.0f;
  return radius * (1.0f - std::cos(half) * std::cos(otherHalf));
}

}  // namespace

std::vector<CoarserMesh> BuildCoarserMeshes(std::string_view name) {
  std::vector<CoarserMesh> out;
  // A sphere's rings run half a turn and a capsule cap's a quarter, so their steps count double
  // and four times.
  if (name == "sphere")
    for (auto [segments, rings] : {std::pair{16, 10}, std::pair{8, 6}})
      out.push_back({BuildSphere(segments, rings), PatchError(0.5f, segments, rings * 2)});
  if (name == "cylinder")
    for (int segments : {24, 12})
      out.push_back({BuildCylinder(segments), PatchError(0.5f, segments, 0)});
  if (name == "capsule")
    for (auto [segments, rings] : {std::pair{12, 4}, std::pair{8, 3}})
      out.push_back({BuildCapsule(segments, rings), PatchError(0.5f, segments, rings * 4)});
  return out;
}

std::optional<MeshData> BuildMesh(std::string_view name) {
  if (name == "cube") return BuildCube();
  // Targets are flat cylinders seen through the scope, so they get enough sides to look round.
  if (name == "sphere") return BuildSphere(32, 20);
  if (name == "cylinder") return BuildCylinder(48);
  if (name == "plane") return BuildPlane(10);
  if (name == "quad") return BuildQuad();
  if (name == "capsule") return BuildCapsule(24, 8);
  return std::nullopt;
}

}  // namespace pf::render
