#include "weapon/BallisticPrediction.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace pf {

namespace {

// The arc's points, one step at a time. Both walks share it, so they visit bit-identical points.
class ArcWalker {
 public:
  explicit ArcWalker(const BallisticShot& s) : p_(s.origin), v_(s.velocity) {
    float t = 1.0f / s.velocity.Magnitude();
    t_ = t;
    fall_ = s.gravity * 0.5f * (t * t);
    dv_ = s.gravity * t + s.wind * t;
  }
  Vec3 point() const { return p_; }
  // Moves to the next point and returns it; then the velocity changes for the step after.
  Vec3 Next() {
    p_ = p_ + v_ * t_ + fall_;
    v_ += dv_;
    return p_;
  }

 private:
  Vec3 p_, v_, fall_, dv_;
  float t_ = 0;
};

bool Walkable(const BallisticShot& s) {
  float speed = s.velocity.Magnitude();
  return s.maxSteps >= 1 && std::isfinite(speed) && speed > 0 &&
         std::isfinite(s.gravity.SqrMagnitude()) && std::isfinite(s.wind.SqrMagnitude()) &&
         std::isfinite(s.origin.SqrMagnitude());
}

// One step's test: the first hit (library order) whose object is a zone.
bool TestSegment(Vec3 last, Vec3 current, const BallisticShot& s, const ZoneTest& isZone,
                 std::vector<RaycastHit>& hits, PredictedZone& out) {
  ++out.raysCast;
  physics::RaycastAll(last, current - last, 1.0f, s.layerMask, &hits);
  for (const RaycastHit& h : hits) {
    if (h.collider && isZone(h.gameObject)) {
      out.found = true;
      out.hit = h;
      return true;
    }
  }
  return false;
}

// A step's ray is one unit long from its start; the margin covers rounding at large coordinates.
constexpr float kReach = 1.01f;
constexpr int kChunkSteps = 128;

bool Overlaps(Vec3 p, const ColliderBounds& b) {
  return p.x - kReach <= b.max.x && p.x + kReach >= b.min.x && p.y - kReach <= b.max.y &&
         p.y + kReach >= b.min.y && p.z - kReach <= b.max.z && p.z + kReach >= b.min.z;
}

}  // namespace

PredictedZone PredictFirstZoneBySegments(const BallisticShot& shot, const ZoneTest& isZone) {
  PredictedZone out;
  if (!Walkable(shot)) return out;
  ArcWalker arc(shot);
  std::vector<RaycastHit> hits;
  for (int k = 1; k <= shot.maxSteps; ++k) {
    Vec3 last = arc.point();
    Vec3 current = arc.Next();
    if (TestSegment(last, current, shot, isZone, hits, out)) {
      out.step = k;
      return out;
    }
  }
  return out;
}

PredictedZone PredictFirstZone(const BallisticShot& shot, const ZoneTest& isZone) {
  PredictedZone out;
  if (!Walkable(shot)) return out;
  ArcWalker arc(shot);
  std::array<Vec3, kChunkSteps + 1> points;
  std::vector<ColliderBounds> found, zones;
  std::vector<RaycastHit> hits;
  for (int done = 0; done < shot.maxSteps;) {
    int n = std::min(kChunkSteps, shot.maxSteps - done);
    points[0] = arc.point();
    Vec3 lo = points[0], hi = points[0];
    for (int i = 1; i <= n; ++i) {
      points[i] = arc.Next();
      for (int a = 0; a < 3; ++a) {
        lo[a] = std::min(lo[a], points[i][a]);
        hi[a] = std::max(hi[a], points[i][a]);
      }
    }
    Vec3 reach{kReach, kReach, kReach};
    physics::OverlapBounds(lo - reach, hi + reach, shot.layerMask, &found);
    zones.clear();
    for (const ColliderBounds& b : found)
      if (isZone(b.gameObject)) zones.push_back(b);
    if (!zones.empty()) {
      for (int i = 1; i <= n; ++i) {
        Vec3 last = points[i - 1];
        bool near = std::any_of(zones.begin(), zones.end(),
                                [&](const ColliderBounds& b) { return Overlaps(last, b); });
        if (near && TestSegment(last, points[i], shot, isZone, hits, out)) {
          out.step = done + i;
          return out;
        }
      }
    }
    done += n;
  }
  return out;
}

}  // namespace pf
