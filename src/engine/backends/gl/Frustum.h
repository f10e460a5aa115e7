#pragma once
// The sides and near end of a camera's view volume as five planes, for skipping meshes that cannot
// reach the screen: a mesh is drawn unless its bounding sphere lies wholly outside one plane, so
// nothing that could show a pixel is skipped. The far end is left out: its plane, taken from a
// single-precision projection, is off by a fraction of a unit at a 1000-unit reach, and what lies
// beyond it is clipped by the GL anyway.
#include <algorithm>
#include <cmath>

#include "engine/backends/gl/Mat4.h"

namespace pf::render {

struct Frustum {
  // a x + b y + c z + d >= 0 inside; (a, b, c) of unit length. Left, right, bottom, top, near.
  float planes[5][4] = {};

  // The planes of OpenGL's clip volume (-w <= x, y <= w, -w <= z) in the space `viewProjection`
  // maps from.
  static Frustum FromViewProjection(const Mat4& vp) {
    Frustum f;
    for (int i = 0; i < 5; ++i) {
      const int axis = i / 2;
      const float sign = i % 2 == 0 ? 1.0f : -1.0f;
      float len = 0;
      for (int c = 0; c < 4; ++c) {
        f.planes[i][c] = vp.at(3, c) + sign * vp.at(axis, c);
        if (c < 3) len += f.planes[i][c] * f.planes[i][c];
      }
      len = std::sqrt(len);
      if (len > 0)
        for (float& v : f.planes[i]) v /= len;
    }
    return f;
  }

  bool MayContainSphere(Vec3 centre, float radius) const {
    for (const auto& p : planes)
      if (p[0] * centre.x + p[1] * centre.y + p[2] * centre.z + p[3] < -radius) return false;
    return true;
  }
};

// The radius, in world space, of a sphere around the model's origin holding a mesh whose vertices
// lie within `meshRadius` of its own origin: the longest axis of the model matrix scales it.
inline float WorldRadius(const Mat4& model, float meshRadius) {
  float longest = 0;
  for (int c = 0; c < 3; ++c) {
    const float x = model.at(0, c), y = model.at(1, c), z = model.at(2, c);
    longest = std::max(longest, x * x + y * y + z * z);
  }
  return meshRadius * std::sqrt(longest);
}

}  // namespace pf::render
