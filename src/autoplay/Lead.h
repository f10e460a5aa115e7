#pragma once
// Leading a moving zone: where to put the cross so the shot's bullet meets the zone's centre.
//
// The bullet falls. At its first frame it walks its arc and locks on the first zone the arc meets,
// at the point where it meets it; it then homes on that point, which moves with the zone, until
// its look-ahead sees the zone (the last `lookAhead` units), and flies the rest straight, falling,
// while the zone moves on. So a shot at a mover lands behind the point the arc met by the zone's
// motion over that straight stretch. The solver simulates this flight step by step against the
// zone's predicted path and moves the locked-on point ahead until the simulated bullet lands on
// the centre; the cross then goes where the falling arc from the muzzle passes through that point.
//
// Pure: no scene access; the bot passes in what it read (muzzle, bullet, the zone's path).
#include <functional>
#include <utility>

#include "platform/Math.h"

namespace pf::autoplay {

// Where a zone's centre is `t` seconds of game time after the shot's first frame.
using ZonePath = std::function<Vec3(float t)>;

// A centre moving with constant acceleration from `ahead` seconds on (standing at `ahead` when
// `frozen`): the path the bot predicts. The flight simulation steps it inline.
struct KinematicPath {
  Vec3 position, velocity, acceleration;
  float ahead = 0;
  bool frozen = false;
  Vec3 operator()(float t) const {
    const float s = frozen ? ahead : ahead + t;
    return position + velocity * s + acceleration * (0.5f * s * s);
  }
};

struct BulletModel {
  Vec3 muzzle;
  float speed = 790;           // muzzle velocity, units / s (also the homing speed)
  Vec3 gravity{0, -9.81f, 0};  // units / s²
  float lookAhead = 70;        // homing ends when the zone is this near
  float step = 0.002f;         // physics step in game seconds while the shot is slowed
  float lifeTime = 3;          // the bullet is gone after this
};

struct Flight {
  bool arrived = false;  // the bullet reached the zone's plane within its life
  float time = 0;        // seconds from the shot to the zone's plane
  float homingEnds = 0;  // seconds from the shot to the end of homing
  Vec3 miss;             // where it crosses the plane, from the zone's centre at that moment
};

// The flight of a bullet that locked on the point `lockOffset` from the zone's centre (at the
// shot), against the zone moving along `path`.
Flight SimulateFlight(const BulletModel& bullet, const ZonePath& path, Vec3 lockOffset);

struct Lead {
  bool ok = false;  // converged: the simulated bullet lands within `tolerance` of the centre
  Vec3 lockOffset;  // the point of the zone the arc must meet at the shot, from its centre
  Vec3 aim;         // where the cross goes at the shot (that point, held over for the fall)
  Flight flight;    // the simulated flight with that lock-on point
};

// Iterates the lock-on point until the simulated miss is within `tolerance` units.
Lead SolveLead(const BulletModel& bullet, const ZonePath& path, float tolerance = 0.01f);
// Two solves for one bullet (the bot leads from two moments each frame): exactly what two
// SolveLead calls give, with the two flights of each round stepped side by side.
std::pair<Lead, Lead> SolveLeads(const BulletModel& bullet, const ZonePath& pathA,
                                 const ZonePath& pathB, float tolerance = 0.01f);

// The point to put the cross on so the falling arc from the muzzle passes through `point`.
Vec3 HoldOver(const BulletModel& bullet, Vec3 point);

}  // namespace pf::autoplay
