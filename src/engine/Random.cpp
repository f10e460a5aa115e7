/*
 * Produces repeatable random values from a four-word state that Seed fills and NextU64 advances;
 * the ranges and shapes are derived from those draws.
 */
#include "platform/Random.h"

#include <cmath>

namespace pf {

namespace {
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}
// k must lie between 1 and 63, as shifting by 64 is undefined.
uint64_t Rotl(uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}
}  // namespace

void RandomSource::Seed(uint64_t seed) {
  // SplitMix advances its argument, so the four words differ and even seed 0 cannot leave the
  // all-zero state, in which the generator would stick.
  for (uint64_t& s : s_) s = SplitMix(seed);
}

// xoshiro256**: small, fast and the same everywhere.
uint64_t RandomSource::NextU64() {
  uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

int RandomSource::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened first, because the difference of two ints can overflow an int.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Rejection keeps it uniform for any span.
  uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t r;
  do {
    r = NextU64();
  } while (r >= limit);
  return static_cast<int>(minInclusive + static_cast<int64_t>(r % span));
}

float RandomSource::Range(float min, float max) {
  if (max < min) std::swap(min, max);
  // The top 24 bits divided by their largest value include both 0 and 1, so max itself can be
  // drawn.
  return min + (max - min) * static_cast<float>(static_cast<double>(NextU64() >> 40) / 16777215.0);
}

Quat RandomSource::RotationUniform() {
  // Shoemake's method.
  double u1 = NextDouble(), u2 = NextDouble() * 2 * M_PI, u3 = NextDouble() * 2 * M_PI;
  double a = std::sqrt(1 - u1), b = std::sqrt(u1);
  return Quat(static_cast<float>(a * std::sin(u2)), static_cast<float>(a * std::cos(u2)),
              static_cast<float>(b * std::sin(u3)), static_cast<float>(b * std::cos(u3)))
      .Normalized();
}

// Draws from the enclosing cube until a point falls inside, about two tries on average, so the
// number of draws used varies.
Vec3 RandomSource::InsideUnitSphere() {
  for (;;) {
    Vec3 v(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (v.SqrMagnitude() <= 1.0f) return v;
  }
}

}  // namespace pf
