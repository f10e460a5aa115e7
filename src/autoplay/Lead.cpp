#include "autoplay/Lead.h"

#include <algorithm>
#include <cmath>

namespace pf::autoplay {

namespace {

constexpr int kIterations = 12;

Vec3 AlongPlane(Vec3 v, Vec3 normal) {
  return v - normal * Vec3::Dot(v, normal);
}

template <class Path>
Flight Simulate(const BulletModel& bullet, const Path& path, Vec3 lockOffset) {
  Flight out;
  const Vec3 start = path(0);
  Vec3 normal = start - bullet.muzzle;
  if (normal.Magnitude() < 1e-4f) return out;
  normal = normal / normal.Magnitude();
  const float h = std::max(bullet.step, 1e-4f);
  Vec3 p = bullet.muzzle;
  Vec3 v = normal * bullet.speed;
  bool homing = true;
  for (float t = h; t <= bullet.lifeTime; t += h) {
    // A physics step: the bullet's own step (homing, then its look-ahead), then the fall and the
    // move over the step.
    const Vec3 centre = path(t);
    if (homing) {
      const Vec3 to = centre + lockOffset - p;
      const float d = to.Magnitude();
      if (d > 1e-5f) v = to / d * bullet.speed;
      if (d <= bullet.lookAhead) {
        homing = false;
        out.homingEnds = t;
      }
    }
    v += bullet.gravity * h;
    const Vec3 next = p + v * h;
    const float before = Vec3::Dot(p - centre, normal);
    const float after = Vec3::Dot(next - centre, normal);
    if (after >= 0) {
      const float f = before < 0 ? -before / (after - before) : 0.0f;
      const Vec3 at = p + (next - p) * f;
      out.arrived = true;
      out.time = t - h + h * f;
      out.miss = AlongPlane(at - path(out.time), normal);
      return out;
    }
    p = next;
  }
  return out;
}

}  // namespace

Flight SimulateFlight(const BulletModel& bullet, const ZonePath& path, Vec3 lockOffset) {
  // The predicted path is stepped without a call through the function per step.
  if (const KinematicPath* k = path.target<KinematicPath>())
    return Simulate(bullet, *k, lockOffset);
  return Simulate(bullet, path, lockOffset);
}

Vec3 HoldOver(const BulletModel& bullet, Vec3 point) {
  // The arc from the muzzle along the aim meets the point after tau seconds, fallen by
  // g tau² / 2: aim that much above it, with tau from the distance along the aim.
  Vec3 aim = point;
  for (int i = 0; i < 4; ++i) {
    const float tau = Vec3::Distance(aim, bullet.muzzle) / bullet.speed;
    aim = point - bullet.gravity * (0.5f * tau * tau);
  }
  return aim;
}

Lead SolveLead(const BulletModel& bullet, const ZonePath& path, float tolerance) {
  Lead lead;
  const Vec3 start = path(0);
  Vec3 normal = start - bullet.muzzle;
  if (normal.Magnitude() < 1e-4f) return lead;
  normal = normal / normal.Magnitude();
  Vec3 offset;
  for (int i = 0; i < kIterations; ++i) {
    const Flight f = SimulateFlight(bullet, path, offset);
    lead.flight = f;
    lead.lockOffset = offset;
    if (!f.arrived) return lead;
    if (f.miss.Magnitude() <= tolerance) {
      lead.ok = true;
      break;
    }
    offset = offset - f.miss;
  }
  lead.aim = HoldOver(bullet, start + lead.lockOffset);
  return lead;
}

}  // namespace pf::autoplay
