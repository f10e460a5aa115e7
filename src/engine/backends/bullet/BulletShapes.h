#pragma once
// Bullet shapes built from collider components at a given lossy scale. A ShapeKey holds the scaled
// dimensions a shape was built with: when a collider's key changes, its shape is rebuilt.
#include <btBulletCollisionCommon.h>

#include <memory>
#include <string>

#include "platform/Physics.h"

namespace pf::bullet {

enum class ShapeKind { kBox, kSphere, kCapsule, kCharacter, kMesh };

struct ShapeKey {
  ShapeKind kind = ShapeKind::kBox;
  Vec3 dims;  // box half extents; sphere (r); capsule (r, cylinder length, axis); mesh scale
  size_t triangleCount = 0;
  std::string mesh;
  bool operator==(const ShapeKey&) const = default;
};

ShapeKind KindOf(const Collider& c);
ShapeKey KeyOf(const Collider& c, ShapeKind kind, Vec3 lossyScale);

struct BuiltShape {
  std::unique_ptr<btCollisionShape> shape;    // null when the collider has nothing to build
  std::unique_ptr<btTriangleMesh> triangles;  // the mesh a triangle shape reads
};
BuiltShape BuildShape(const Collider& c, const ShapeKey& key);

inline btVector3 ToBt(Vec3 v) {
  return {v.x, v.y, v.z};
}
inline Vec3 FromBt(const btVector3& v) {
  return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
inline btQuaternion ToBt(Quat q) {
  return {q.x, q.y, q.z, q.w};
}
inline Quat FromBt(const btQuaternion& q) {
  return {static_cast<float>(q.x()), static_cast<float>(q.y()), static_cast<float>(q.z()),
          static_cast<float>(q.w())};
}

}  // namespace pf::bullet
