/*
 * Turns a collider component and its scale into a Bullet collision shape in two stages. KindOf
 * picks the shape family, KeyOf folds the component's sizes and the scale into a ShapeKey of plain
 * numbers, and BuildShape makes the Bullet object from that key. BuildShape goes back to the
 * component only for a mesh, whose triangles are not in the key, so the collider passed to it must
 * be the one the key was made from.
 */
#include "engine/backends/bullet/BulletShapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Log.h"

namespace pf::bullet {

namespace {
// Below this a dimension is treated as this: Bullet needs a positive extent.
constexpr float kMinExtent = 1e-4f;
constexpr float kDefaultMargin = 0.04f;

// Sign is dropped, and zero, tiny, NaN or infinite sizes all become kMinExtent, so -2 gives 2
// while NaN gives 0.0001.
float Extent(float v) {
  v = std::fabs(v);
  return std::isfinite(v) && v > kMinExtent ? v : kMinExtent;
}

Vec3 AbsScale(Vec3 s) {
  return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

// The result refers to a function-local static, so it stays valid for callers to hold. An unknown
// name gives the empty list, which BuildShape treats as nothing to build.
const std::vector<Vec3>& GeneratedMesh(const std::string& name) {
  static const std::vector<Vec3> kNone;
  static const std::vector<Vec3> kPlane = {{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5},
                                           {-5, 0, -5}, {5, 0, 5},  {5, 0, -5}};
  static const std::vector<Vec3> kQuad = {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0},
                                          {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0},  {0.5f, -0.5f, 0}};
  static const std::vector<Vec3> kCube = [] {
    std::vector<Vec3> out;
    // Two triangles for each face: axis a, side s.
    for (int a = 0; a < 3; ++a) {
      for (float s : {-0.5f, 0.5f}) {
        // The other two axes follow cyclically: a = 1 (y) gives b = 2 (z) and c = 0 (x). Three
        // axes, two sides and six vertices a face make 36 vertices, or 12 triangles.
        int b = (a + 1) % 3, c = (a + 2) % 3;
        Vec3 corner[4];
        float uv[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
        for (int i = 0; i < 4; ++i) {
          corner[i][a] = s;
          corner[i][b] = uv[i][0];
          corner[i][c] = uv[i][1];
        }
        for (int i : {0, 1, 2, 0, 2, 3}) out.push_back(corner[i]);
      }
    }
    return out;
  }();
  if (name == "Plane") return kPlane;
  if (name == "Quad") return kQuad;
  if (name == "Cube") return kCube;
  return kNone;
}

// The component's own triangles win over its mesh name. The reference may point into the collider,
// so it must not outlive it.
const std::vector<Vec3>& TrianglesOf(const MeshCollider& m) {
  return m.triangles.empty() ? GeneratedMesh(m.mesh) : m.triangles;
}
}  // namespace

// Whatever matches none of the casts is reported as a box, and KeyOf then casts it to BoxCollider
// unchecked. A new collider type therefore needs its own test here.
ShapeKind KindOf(const Collider& c) {
  if (dynamic_cast<const SphereCollider*>(&c)) return ShapeKind::kSphere;
  if (dynamic_cast<const CapsuleCollider*>(&c)) return ShapeKind::kCapsule;
  if (dynamic_cast<const CharacterController*>(&c)) return ShapeKind::kCharacter;
  if (dynamic_cast<const MeshCollider*>(&c)) return ShapeKind::kMesh;
  return ShapeKind::kBox;
}

ShapeKey KeyOf(const Collider& c, ShapeKind kind, Vec3 lossyScale) {
  ShapeKey k;
  k.kind = kind;
  Vec3 s = AbsScale(lossyScale);
  switch (kind) {
    case ShapeKind::kBox: {
      Vec3 size = static_cast<const BoxCollider&>(c).size;
      k.dims = {Extent(size.x * s.x) * 0.5f, Extent(size.y * s.y) * 0.5f,
                Extent(size.z * s.z) * 0.5f};
      break;
    }
    case ShapeKind::kSphere:
      // A sphere cannot be stretched, so the largest axis scale counts: radius 0.5 at scale (1, 2,
      // 3) gives 1.5.
      k.dims.x = Extent(static_cast<const SphereCollider&>(c).radius * std::max({s.x, s.y, s.z}));
      break;
    case ShapeKind::kCapsule:
    case ShapeKind::kCharacter: {
      float radius, height;
      int axis = 1;
      if (kind == ShapeKind::kCapsule) {
        const auto& cap = static_cast<const CapsuleCollider&>(c);
        radius = cap.radius;
        height = cap.height;
        axis = std::clamp(cap.direction, 0, 2);
      } else {
        const auto& cc = static_cast<const CharacterController&>(c);
        radius = cc.radius;
        height = cc.height;
      }
      float along = s[axis];
      // The radius grows with the larger scale of the two axes across the capsule, the height with
      // the scale along it.
      float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
      float r = Extent(radius * across);
      float h = std::isfinite(height) ? std::fabs(height) * along : 0.0f;
      // Bullet's capsule height leaves out the round ends, so they are subtracted here. Radius 0.5
      // and height 2 on the y axis at scale (2, 1, 1) give r = 1 and a cylinder of 2 - 2 = 0,
      // which is a plain ball; the max keeps shorter capsules from going negative.
      k.dims = {r, std::max(0.0f, h - 2 * r), static_cast<float>(axis)};
      break;
    }
    case ShapeKind::kMesh: {
      const auto& m = static_cast<const MeshCollider&>(c);
      // The scale keeps its sign here, unlike the other kinds, so a negative scale mirrors the
      // triangles.
      k.dims = lossyScale;
      k.mesh = m.mesh;
      k.triangleCount = TrianglesOf(m).size() / 3;
      break;
    }
  }
  return k;
}

BuiltShape BuildShape(const Collider& c, const ShapeKey& key) {
  BuiltShape out;
  switch (key.kind) {
    case ShapeKind::kBox: {
      auto box = std::make_unique<btBoxShape>(ToBt(key.dims));
      float smallest = std::min({key.dims.x, key.dims.y, key.dims.z});
      // The margin must stay smaller than the box's half extents: a smallest half extent of 0.02
      // gets a margin of 0.01, while 0.5 keeps the default 0.04.
      box->setMargin(std::min(kDefaultMargin, smallest * 0.5f));
      out.shape = std::move(box);
      break;
    }
    case ShapeKind::kSphere:
      out.shape = std::make_unique<btSphereShape>(key.dims.x);
      break;
    case ShapeKind::kCapsule:
    case ShapeKind::kCharacter: {
      float r = key.dims.x, h = key.dims.y;
      int axis = static_cast<int>(key.dims.z);
      if (axis == 0) {
        out.shape = std::make_unique<btCapsuleShapeX>(r, h);
      } else if (axis == 2) {
        out.shape = std::make_unique<btCapsuleShapeZ>(r, h);
      } else {
        out.shape = std::make_unique<btCapsuleShape>(r, h);
      }
      break;
    }
    case ShapeKind::kMesh: {
      const auto& m = static_cast<const MeshCollider&>(c);
      const std::vector<Vec3>& tris = TrianglesOf(m);
      if (tris.size() < 3) {
        // Only a name that resolved to nothing is logged; a collider with neither name nor
        // triangles quietly gets a null shape.
        if (!m.mesh.empty() && m.triangles.empty()) {
          log::Error("MeshCollider: unknown mesh \"" + m.mesh + "\" on " + m.object().Path());
        }
        break;
      }
      out.triangles = std::make_unique<btTriangleMesh>();
      for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        out.triangles->addTriangle(ToBt(Vec3::Scale(tris[i], key.dims)),
                                   ToBt(Vec3::Scale(tris[i + 1], key.dims)),
                                   ToBt(Vec3::Scale(tris[i + 2], key.dims)));
      }
      // The constructor builds its tree from the triangles at once, so they must all be added
      // before this. The shape keeps a bare pointer to the triangle mesh, which is why both are
      // handed out together in BuiltShape.
      out.shape = std::make_unique<btBvhTriangleMeshShape>(out.triangles.get(), true);
      break;
    }
  }
  return out;
}

}  // namespace pf::bullet
