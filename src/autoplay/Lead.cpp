#include "autoplay/Lead.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace pf::autoplay {

namespace {

constexpr int kIterations = 12;

Vec3 AlongPlane(Vec3 v, Vec3 normal) {
  return v - normal * Vec3::Dot(v, normal);
}

// A simulated flight: where the bullet is, how it moves, and what it met.
struct FlightState {
  Vec3 lockOffset, normal, p, v;
  bool homing = true;
  bool done = false;
  Flight out;
};

template <class Path>
FlightState BeginFlight(const BulletModel& bullet, const Path& path, Vec3 lockOffset) {
  FlightState s;
  s.lockOffset = lockOffset;
  s.normal = path(0) - bullet.muzzle;
  if (s.normal.Magnitude() < 1e-4f) {
    s.done = true;
    return s;
  }
  s.normal = s.normal / s.normal.Magnitude();
  s.p = bullet.muzzle;
  s.v = s.normal * bullet.speed;
  return s;
}

// A physics step ending at `t`: the bullet's own step (homing, then its look-ahead), then the
// fall and the move over the step.
template <class Path>
[[gnu::always_inline]] inline void StepFlight(const BulletModel& bullet, const Path& path, float t,
                                              float h, FlightState& s) {
  const Vec3 centre = path(t);
  if (s.homing) {
    const Vec3 to = centre + s.lockOffset - s.p;
    const float d = to.Magnitude();
    if (d > 1e-5f) s.v = to / d * bullet.speed;
    if (d <= bullet.lookAhead) {
      s.homing = false;
      s.out.homingEnds = t;
    }
  }
  s.v += bullet.gravity * h;
  const Vec3 next = s.p + s.v * h;
  const float before = Vec3::Dot(s.p - centre, s.normal);
  const float after = Vec3::Dot(next - centre, s.normal);
  if (after >= 0) {
    const float f = before < 0 ? -before / (after - before) : 0.0f;
    const Vec3 at = s.p + (next - s.p) * f;
    s.out.arrived = true;
    s.out.time = t - h + h * f;
    s.out.miss = AlongPlane(at - path(s.out.time), s.normal);
    s.done = true;
    return;
  }
  s.p = next;
}

// Two flights of one bullet stepped side by side: each is worked out exactly as it is on its own
// (the same steps at the same times), while the processor overlaps their arithmetic (a step is a
// chain of dependent square roots and divisions).
template <class Path>
void SimulateTwo(const BulletModel& bullet, const Path& pathA, Vec3 lockA, Flight& a,
                 const Path& pathB, Vec3 lockB, Flight& b) {
  FlightState sa = BeginFlight(bullet, pathA, lockA);
  FlightState sb = BeginFlight(bullet, pathB, lockB);
  const float h = std::max(bullet.step, 1e-4f);
  float t = h;
  for (; t <= bullet.lifeTime && !sa.done && !sb.done; t += h) {
    StepFlight(bullet, pathA, t, h, sa);
    StepFlight(bullet, pathB, t, h, sb);
  }
  for (; t <= bullet.lifeTime && !sa.done; t += h) StepFlight(bullet, pathA, t, h, sa);
  for (; t <= bullet.lifeTime && !sb.done; t += h) StepFlight(bullet, pathB, t, h, sb);
  a = sa.out;
  b = sb.out;
}

// One flight on its own.
template <class Path>
Flight Simulate(const BulletModel& bullet, const Path& path, Vec3 lockOffset) {
  FlightState s = BeginFlight(bullet, path, lockOffset);
  const float h = std::max(bullet.step, 1e-4f);
  for (float t = h; t <= bullet.lifeTime && !s.done; t += h) StepFlight(bullet, path, t, h, s);
  return s.out;
}

// One solve's iterations as a state: the lock-on point moves by each flight's miss.
struct LeadSolve {
  Lead lead;
  Vec3 start;
  Vec3 offset;
  int iteration = 0;
  bool finished = false;
  bool aimed = false;  // ends with the hold-over aim (not when a flight never arrived)
  // A solve for a zone starting at `zoneStart`: none when it is at the muzzle.
  LeadSolve(const BulletModel& bullet, Vec3 zoneStart)
      : start(zoneStart), finished((zoneStart - bullet.muzzle).Magnitude() < 1e-4f) {}
  // Takes the flight with the current offset.
  void Take(const Flight& f, float tolerance) {
    lead.flight = f;
    lead.lockOffset = offset;
    if (!f.arrived) {
      finished = true;
      return;
    }
    if (f.miss.Magnitude() <= tolerance) {
      lead.ok = true;
      finished = aimed = true;
      return;
    }
    offset = offset - f.miss;
    if (++iteration == kIterations) finished = aimed = true;
  }
};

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
  LeadSolve s(bullet, path(0));
  while (!s.finished) s.Take(SimulateFlight(bullet, path, s.offset), tolerance);
  if (s.aimed) s.lead.aim = HoldOver(bullet, s.start + s.lead.lockOffset);
  return s.lead;
}

std::pair<Lead, Lead> SolveLeads(const BulletModel& bullet, const ZonePath& pathA,
                                 const ZonePath& pathB, float tolerance) {
  const KinematicPath* a = pathA.target<KinematicPath>();
  const KinematicPath* b = pathB.target<KinematicPath>();
  if (!a || !b) return {SolveLead(bullet, pathA, tolerance), SolveLead(bullet, pathB, tolerance)};
  LeadSolve sa(bullet, (*a)(0)), sb(bullet, (*b)(0));
  while (!sa.finished || !sb.finished) {
    if (!sa.finished && !sb.finished) {
      Flight fa, fb;
      SimulateTwo(bullet, *a, sa.offset, fa, *b, sb.offset, fb);
      sa.Take(fa, tolerance);
      sb.Take(fb, tolerance);
    } else if (!sa.finished) {
      sa.Take(Simulate(bullet, *a, sa.offset), tolerance);
    } else {
      sb.Take(Simulate(bullet, *b, sb.offset), tolerance);
    }
  }
  for (LeadSolve* s : {&sa, &sb})
    if (s->aimed) s->lead.aim = HoldOver(bullet, s->start + s->lead.lockOffset);
  return {sa.lead, sb.lead};
}

}  // namespace pf::autoplay
