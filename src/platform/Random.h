#pragma once
// The seeded random source. The same seed gives the same sequence on every machine: the
// generator and every distribution here are our own, not the standard library's.
#include <array>
#include <cstdint>

#include "platform/Math.h"

namespace pf {

class RandomSource {
 public:
  explicit RandomSource(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);
  // The generator's whole state: a source given it goes on exactly where this one stands.
  using State = std::array<uint64_t, 4>;
  State state() const { return {s_[0], s_[1], s_[2], s_[3]}; }
  // False, and nothing changes, for the all-zero state (the generator never leaves it).
  bool SetState(const State& s) {
    if ((s[0] | s[1] | s[2] | s[3]) == 0) return false;
    for (int i = 0; i < 4; ++i) s_[i] = s[static_cast<size_t>(i)];
    return true;
  }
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
