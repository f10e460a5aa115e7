/*
 * Does vector and quaternion arithmetic, taking and returning angles in degrees and working in
 * radians inside. Rotations are built from an axis and an angle, or from three perpendicular axes
 * through a 3x3 matrix. EulerAngles reads such a matrix back by the order in which Euler
 * multiplies, so the two must change together. RotateTowards rests on Angle and Slerp, and Slerp
 * hands nearly equal rotations to Lerp.
 */
#include "platform/Math.h"

namespace pf {

Vec3 Vec3::MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
  Vec3 d = target - current;
  float m = d.Magnitude();
  // Returning the target itself prevents overshoot, and the zero test keeps the division below
  // from running on equal points. From (0, 0, 0) towards (10, 0, 0) with maxDelta 3, m is 10 and
  // the result is (3, 0, 0).
  if (m <= maxDelta || m == 0.0f) return target;
  return current + d / m * maxDelta;
}

float Vec3::Angle(Vec3 a, Vec3 b) {
  float denom = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
  if (denom < 1e-15f) return 0.0f;
  // Rounding can push the quotient just past 1, where acos would give NaN.
  float c = std::clamp(Dot(a, b) / denom, -1.0f, 1.0f);
  return std::acos(c) * kRad2Deg;
}

Vec3 Vec3::Project(Vec3 v, Vec3 onNormal) {
  float sq = onNormal.SqrMagnitude();
  if (sq < kEpsilon) return {};
  // Dividing by the squared length means onNormal need not be a unit vector: (3, 4, 0) on (2, 0,
  // 0) gives 6 / 4 times (2, 0, 0), which is (3, 0, 0).
  return onNormal * (Dot(v, onNormal) / sq);
}

Vec3 Vec3::ClampMagnitude(Vec3 v, float maxLength) {
  float sq = v.SqrMagnitude();
  if (sq > maxLength * maxLength) return v.Normalized() * maxLength;
  return v;
}

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
  Vec3 n = axis.Normalized();
  if (n.SqrMagnitude() == 0.0f) return Identity();
  // A quaternion holds half the angle: 90 degrees about (0, 1, 0) becomes (0, 0.707, 0, 0.707).
  float h = degrees * kDeg2Rad * 0.5f;
  float s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
  return AngleAxis(yDeg, Vec3::Up()) * AngleAxis(xDeg, Vec3::Right()) *
         AngleAxis(zDeg, Vec3::Forward());
}

namespace {
// Rotation matrix rows from a unit quaternion.
struct Mat3 {
  float m[3][3];
};
Mat3 ToMatrix(Quat q) {
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  return {{{1 - 2 * (yy + zz), 2 * (xy - wz), 2 * (xz + wy)},
           {2 * (xy + wz), 1 - 2 * (xx + zz), 2 * (yz - wx)},
           {2 * (xz - wy), 2 * (yz + wx), 1 - 2 * (xx + yy)}}};
}
// Each branch divides by a component that is well away from zero. A positive trace means w is
// large enough; otherwise the largest diagonal entry picks x, y or z. A half turn about z has the
// diagonal -1, -1, 1, so the last branch runs with s = 4 and yields z = 1, w = 0.
Quat FromMatrix(const Mat3& a) {
  const auto& m = a.m;
  float trace = m[0][0] + m[1][1] + m[2][2];
  Quat q;
  if (trace > 0) {
    float s = 0.5f / std::sqrt(trace + 1.0f);
    q = {(m[2][1] - m[1][2]) * s, (m[0][2] - m[2][0]) * s, (m[1][0] - m[0][1]) * s, 0.25f / s};
  } else if (m[0][0] > m[1][1] && m[0][0] > m[2][2]) {
    float s = 2.0f * std::sqrt(1.0f + m[0][0] - m[1][1] - m[2][2]);
    q = {0.25f * s, (m[0][1] + m[1][0]) / s, (m[0][2] + m[2][0]) / s, (m[2][1] - m[1][2]) / s};
  } else if (m[1][1] > m[2][2]) {
    float s = 2.0f * std::sqrt(1.0f + m[1][1] - m[0][0] - m[2][2]);
    q = {(m[0][1] + m[1][0]) / s, 0.25f * s, (m[1][2] + m[2][1]) / s, (m[0][2] - m[2][0]) / s};
  } else {
    float s = 2.0f * std::sqrt(1.0f + m[2][2] - m[0][0] - m[1][1]);
    q = {(m[0][2] + m[2][0]) / s, (m[1][2] + m[2][1]) / s, 0.25f * s, (m[1][0] - m[0][1]) / s};
  }
  return q.Normalized();
}
}  // namespace

Vec3 Quat::EulerAngles() const {
  // R = Ry * Rx * Rz, so R[1][2] = -sin(x), R[0][2] = sin(y)cos(x), R[2][2] = cos(y)cos(x),
  // R[1][0] = cos(x)sin(z), R[1][1] = cos(x)cos(z).
  Mat3 r = ToMatrix(Normalized());
  float sx = std::clamp(-r.m[1][2], -1.0f, 1.0f);
  float ex = std::asin(sx);
  float ey, ez;
  // Past about 89.7 degrees of x, cos(x) nearly vanishes and both atan2 calls would work on
  // rounding noise.
  if (std::fabs(sx) < 0.99999f) {
    ey = std::atan2(r.m[0][2], r.m[2][2]);
    ez = std::atan2(r.m[1][0], r.m[1][1]);
  } else {
    // Gimbal lock: only y + z (or y - z) is defined; put it all in y.
    ey = std::atan2(-r.m[2][0], r.m[0][0]);
    ez = 0.0f;
  }
  return {mathf::WrapDegrees(ex * kRad2Deg), mathf::WrapDegrees(ey * kRad2Deg),
          mathf::WrapDegrees(ez * kRad2Deg)};
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
  Vec3 f = forward.Normalized();
  if (f.SqrMagnitude() == 0.0f) return Identity();
  Vec3 r = Vec3::Cross(up, f);
  // A zero up also lands here. The x axis serves as helper unless forward leans strongly along it,
  // so the cross product cannot vanish.
  if (r.SqrMagnitude() < 1e-10f) {
    // Up parallel to forward: any right vector perpendicular to forward will do.
    r = Vec3::Cross(std::fabs(f.x) < 0.9f ? Vec3::Right() : Vec3::Forward(), f);
    r = Vec3::Cross(Vec3::Cross(f, r), f);
    if (r.SqrMagnitude() < 1e-10f) r = Vec3::Cross(Vec3::Up(), f);
  }
  r = r.Normalized();
  // Up is rebuilt from the other two axes, so the caller's up need not be perpendicular to
  // forward.
  Vec3 u = Vec3::Cross(f, r);
  Mat3 m{{{r.x, u.x, f.x}, {r.y, u.y, f.y}, {r.z, u.z, f.z}}};
  return FromMatrix(m);
}

Quat Quat::FromToRotation(Vec3 from, Vec3 to) {
  Vec3 a = from.Normalized(), b = to.Normalized();
  float d = Vec3::Dot(a, b);
  if (d > 0.999999f) return Identity();
  // For opposite directions the cross product and 1 + d both approach zero, so a perpendicular
  // axis is chosen for a half turn.
  if (d < -0.999999f) {
    Vec3 axis = Vec3::Cross(Vec3::Right(), a);
    if (axis.SqrMagnitude() < 1e-6f) axis = Vec3::Cross(Vec3::Up(), a);
    return AngleAxis(180.0f, axis);
  }
  Vec3 c = Vec3::Cross(a, b);
  // The vector part has length sin and w is 1 + cos, whose ratio is the tangent of half the angle,
  // so normalising gives the rotation without trigonometry.
  return Quat{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

Quat Quat::Lerp(Quat a, Quat b, float t) {
  t = mathf::Clamp01(t);
  // q and -q are the same rotation; flipping one takes the shorter way round.
  if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
  return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
              a.w + (b.w - a.w) * t}
      .Normalized();
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
  t = mathf::Clamp01(t);
  float d = Dot(a, b);
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Here sin(theta) is close to zero and the weights below would divide by it.
  if (d > 0.9995f) return Lerp(a, b, t);
  float theta = std::acos(std::clamp(d, -1.0f, 1.0f));
  float s = std::sin(theta);
  float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
  return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
      .Normalized();
}

float Quat::Angle(Quat a, Quat b) {
  float d = std::min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
  // Differences under about 0.16 degrees come back as exactly 0, which RotateTowards tests before
  // it divides by the angle.
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Quat Quat::RotateTowards(Quat from, Quat to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

}  // namespace pf
