#pragma once
// The seeded random source. The same seed gives the same sequence on every machine: the
// generator and every distribution here are our own, not the standard library's.
#include <cstdint>

#include "platform/Math.h"

namespace pf {

class RandomSource {
 public:
  explicit RandomSource(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);
  uint64_t NextU64();
  // [0, 1)
  double NextDouble() { return static_cast<double>(NextU64() >> 11) * 0x1.0p-53; }
  // [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // [min, max]
  float Range(float min, float max);
  float Value() { return static_cast<float>(NextDouble()); }
  Quat RotationUniform();
  Vec3 InsideUnitSphere();

 private:
  uint64_t s_[4] = {};
};

namespace Random {
// The world's source.
RandomSource& Source();
inline void InitState(uint64_t seed) {
  Source().Seed(seed);
}
inline int Range(int minInclusive, int maxExclusive) {
  return Source().Range(minInclusive, maxExclusive);
}
inline float Range(float min, float max) {
  return Source().Range(min, max);
}
inline float value() {
  return Source().Value();
}
inline Quat rotationUniform() {
  return Source().RotationUniform();
}
inline Vec3 insideUnitSphere() {
  return Source().InsideUnitSphere();
}
}  // namespace Random

}  // namespace pf
