#pragma once
// Small value types of the world: vectors, quaternions and colours, with the conventions the whole
// game shares: left-handed, y up, z forward, metres, angles in degrees at the API. Euler angles
// (x, y, z) build the rotation that applies z first, then x, then y; reading them back gives each
// angle in [0, 360).
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace pf {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
inline constexpr float kEpsilon = 1e-6f;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float ax, float ay) : x(ax), y(ay) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { return *this = *this + o; }
  Vec2& operator-=(Vec2 o) { return *this = *this - o; }
  constexpr bool operator==(const Vec2&) const = default;
  float Magnitude() const { return std::sqrt(x * x + y * y); }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Magnitude(); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float ax, float ay, float az) : x(ax), y(ay), z(az) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) { return *this = *this + o; }
  Vec3& operator-=(Vec3 o) { return *this = *this - o; }
  Vec3& operator*=(float s) { return *this = *this * s; }
  constexpr bool operator==(const Vec3&) const = default;
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

  float SqrMagnitude() const { return x * x + y * y + z * z; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  Vec3 Normalized() const {
    float m = Magnitude();
    return m > 1e-5f ? *this / m : Vec3{};
  }
  static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float Distance(Vec3 a, Vec3 b) { return (a - b).Magnitude(); }
  static Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * t;
  }
  static Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
  static Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta);
  // Unsigned angle in degrees between two directions.
  static float Angle(Vec3 a, Vec3 b);
  static Vec3 Project(Vec3 v, Vec3 onNormal);
  static Vec3 ClampMagnitude(Vec3 v, float maxLength);

  static constexpr Vec3 Zero() { return {0, 0, 0}; }
  static constexpr Vec3 One() { return {1, 1, 1}; }
  static constexpr Vec3 Forward() { return {0, 0, 1}; }
  static constexpr Vec3 Right() { return {1, 0, 0}; }
  static constexpr Vec3 Up() { return {0, 1, 0}; }
};
constexpr Vec3 operator*(float s, Vec3 v) {
  return v * s;
}

struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quat() = default;
  constexpr Quat(float ax, float ay, float az, float aw) : x(ax), y(ay), z(az), w(aw) {}
  constexpr bool operator==(const Quat&) const = default;

  static constexpr Quat Identity() { return {}; }
  static Quat AngleAxis(float degrees, Vec3 axis);
  // Rotation applying z, then x, then y (degrees).
  static Quat Euler(float xDeg, float yDeg, float zDeg);
  static Quat Euler(Vec3 deg) { return Euler(deg.x, deg.y, deg.z); }
  // Rotation whose forward is `forward` and whose up is as close to `up` as possible.
  static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
  static Quat FromToRotation(Vec3 from, Vec3 to);
  static Quat Slerp(Quat a, Quat b, float t);
  static Quat Lerp(Quat a, Quat b, float t);
  static Quat RotateTowards(Quat from, Quat to, float maxDegrees);
  static float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  // Angle in degrees between two rotations.
  static float Angle(Quat a, Quat b);
  static Quat Inverse(Quat q) { return {-q.x, -q.y, -q.z, q.w}; }

  Quat Normalized() const;
  // Each angle in [0, 360).
  Vec3 EulerAngles() const;
  Quat operator*(Quat o) const;
  Vec3 operator*(Vec3 v) const;
};

// Inline: the scene tree forms these for every world pose it is asked for.
inline Quat Quat::operator*(Quat o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
          w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
}

inline Vec3 Quat::operator*(Vec3 v) const {
  // v' = v + 2w(q x v) + 2(q x (q x v))
  Vec3 q{x, y, z};
  Vec3 t = Vec3::Cross(q, v) * 2.0f;
  return v + t * w + Vec3::Cross(q, t);
}

inline Quat Quat::Normalized() const {
  float m = std::sqrt(x * x + y * y + z * z + w * w);
  if (m < kEpsilon) return Identity();
  return {x / m, y / m, z / m, w / m};
}

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float ar, float ag, float ab, float aa = 1.0f) : r(ar), g(ag), b(ab), a(aa) {}
  constexpr bool operator==(const Color&) const = default;
  static Color Lerp(Color x, Color y, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t};
  }
};

// Scalar helpers with the engine's usual meanings.
namespace mathf {
inline float Clamp(float v, float lo, float hi) {
  return std::min(std::max(v, lo), hi);
}
inline float Clamp01(float v) {
  return Clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
  return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
  return a + (b - a) * t;
}
inline float InverseLerp(float a, float b, float v) {
  return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
}
inline float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
// Wraps t into [0, length).
inline float Repeat(float t, float length) {
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
inline float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}
// Shortest signed difference between two angles, in (-180, 180].
inline float DeltaAngle(float current, float target) {
  float d = Repeat(target - current, 360.0f);
  return d > 180.0f ? d - 360.0f : d;
}
inline float LerpAngle(float a, float b, float t) {
  return a + DeltaAngle(a, b) * Clamp01(t);
}
inline float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}
inline bool Approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8);
}
inline float Sign(float v) {
  return v >= 0.0f ? 1.0f : -1.0f;
}
// Angle in degrees wrapped to [0, 360).
inline float WrapDegrees(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  return r >= 360.0f ? 0.0f : r;
}
}  // namespace mathf

}  // namespace pf
