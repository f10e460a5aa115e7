#pragma once
// A column-major 4x4 matrix for the renderer: model, view and projection transforms of the
// left-handed, y-up, z-forward world. The projection maps view-space z in [near, far] to OpenGL's
// clip range, so no handedness flip is needed between world and screen.
#include <cmath>

#include "platform/Math.h"

namespace pf::render {

struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }

  Mat4 operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
      for (int row = 0; row < 4; ++row) {
        float s = 0;
        for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, c);
        r.at(row, c) = s;
      }
    return r;
  }
  Vec3 TransformPoint(Vec3 p) const {
    float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
    Vec3 r{at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
           at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
           at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
    return w != 0 ? r / w : r;
  }

  // Translation, rotation and scale, applied scale first.
  static Mat4 TRS(Vec3 t, Quat q, Vec3 s) {
    Mat4 r;
    const Vec3 axes[3] = {q * Vec3{s.x, 0, 0}, q * Vec3{0, s.y, 0}, q * Vec3{0, 0, s.z}};
    for (int c = 0; c < 3; ++c)
      for (int row = 0; row < 3; ++row) r.at(row, c) = axes[c][row];
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
  }
  // The matrix that turns model normals into world normals: rotation times inverse scale.
  static Mat4 NormalMatrix(Quat q, Vec3 s) {
    auto inv = [](float v) { return std::fabs(v) > 1e-6f ? 1.0f / v : 0.0f; };
    return TRS({}, q, {inv(s.x), inv(s.y), inv(s.z)});
  }
  // World-to-view of a camera at `eye` with rotation `q` (scale ignored).
  static Mat4 View(Vec3 eye, Quat q) {
    Mat4 r;
    const Vec3 axes[3] = {q * Vec3::Right(), q * Vec3::Up(), q * Vec3::Forward()};
    for (int row = 0; row < 3; ++row) {
      for (int c = 0; c < 3; ++c) r.at(row, c) = axes[row][c];
      r.at(row, 3) = -Vec3::Dot(axes[row], eye);
    }
    return r;
  }
  static Mat4 Perspective(float fovYDegrees, float aspect, float nearZ, float farZ) {
    Mat4 r;
    float f = 1.0f / std::tan(fovYDegrees * 0.5f * 3.14159265f / 180.0f);
    r.at(0, 0) = f / aspect;
    r.at(1, 1) = f;
    r.at(2, 2) = (farZ + nearZ) / (farZ - nearZ);
    r.at(2, 3) = -2.0f * farZ * nearZ / (farZ - nearZ);
    r.at(3, 2) = 1.0f;
    r.at(3, 3) = 0.0f;
    return r;
  }
};

}  // namespace pf::render
