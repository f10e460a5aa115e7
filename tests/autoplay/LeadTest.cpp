// The lead for a shot at a moving zone, checked against a separate brute-force flight: the cross
// is put where the solver says, the arc is walked from the muzzle in one-unit steps to find where
// it first meets the target's face (a disc, as the target stands at the shot), the bullet homes on
// that point of the moving disc each physics step until its look-ahead ray meets the disc, then
// flies on under gravity; where it passes the disc's plane is measured from the disc's centre.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "autoplay/Lead.h"

namespace pf::autoplay {
namespace {

struct Disc {
  Vec3 centre;
  Vec3 normal;  // towards the shooter
  float radius;
};

// Where the segment from a to b meets the disc's face, if it does.
std::optional<Vec3> SegmentMeetsDisc(Vec3 a, Vec3 b, const Disc& d) {
  const float da = Vec3::Dot(a - d.centre, d.normal), db = Vec3::Dot(b - d.centre, d.normal);
  if ((da > 0) == (db > 0)) return std::nullopt;
  const Vec3 p = a + (b - a) * (da / (da - db));
  if (Vec3::Distance(p, d.centre) > d.radius) return std::nullopt;
  return p;
}

struct Shot {
  Vec3 lock;   // where the arc met the disc at the shot
  float miss;  // from the centre where the bullet passes the plane
};

// The brute-force shot; nothing when the arc never met the disc (the bullet would not home).
std::optional<Shot> Shoot(const BulletModel& b, Vec3 aim, const ZonePath& path, float radius) {
  const Vec3 toAim = aim - b.muzzle;
  const Vec3 dir = toAim / toAim.Magnitude();
  const Vec3 n0 = (b.muzzle - path(0)) / (b.muzzle - path(0)).Magnitude();
  const Disc still{path(0), n0, radius};
  // The arc, walked in steps of one unit of launch speed.
  const float dt = 1.0f / b.speed;
  Vec3 p = b.muzzle, v = dir * b.speed;
  std::optional<Vec3> lock;
  for (int k = 0; k < 6000 && !lock; ++k) {
    const Vec3 q = p + v * dt + b.gravity * (0.5f * dt * dt);
    lock = SegmentMeetsDisc(p, q, still);
    p = q;
    v += b.gravity * dt;
  }
  if (!lock) return std::nullopt;
  const Vec3 offset = *lock - path(0);
  // The flight: two full-length steps before the slow motion shortens them tenfold.
  p = b.muzzle;
  v = dir * b.speed;
  bool homing = true;
  float t = 0;
  for (int step = 0; step < 20000; ++step) {
    const float h = step < 2 ? b.step * 10 : b.step;
    t += h;
    const Disc now{path(t), n0, radius * 4};
    if (homing) {
      const Vec3 to = now.centre + offset - p;
      v = to / to.Magnitude() * b.speed;
      const Vec3 ahead = p + v / b.speed * b.lookAhead;
      if (SegmentMeetsDisc(p, ahead, now)) homing = false;
    }
    v += b.gravity * h;
    const Vec3 q = p + v * h;
    const float dp = Vec3::Dot(p - now.centre, n0), dq = Vec3::Dot(q - now.centre, n0);
    if (dp > 0 && dq <= 0) {
      const Vec3 at = p + (q - p) * (dp / (dp - dq));
      const Vec3 off = at - now.centre;
      return Shot{*lock, (off - n0 * Vec3::Dot(off, n0)).Magnitude()};
    }
    p = q;
  }
  return std::nullopt;
}

ZonePath Steady(Vec3 start, Vec3 velocity) {
  return [=](float t) { return start + velocity * t; };
}

// Slides along x at `speed` and turns back at `turnAt` seconds.
ZonePath Turning(Vec3 start, float speed, float turnAt) {
  return [=](float t) {
    const float x = t < turnAt ? speed * t : speed * (2 * turnAt - t);
    return start + Vec3{x, 0, 0};
  };
}

struct LeadCase {
  const char* name;
  ZonePath path;
  float naiveMiss;  // at least this much off when the cross is put on the centre, held over
};

TEST(LeadTest, TheLedShotLandsOnTheCentreWhereAShotAtTheCentreMisses) {
  BulletModel bullet;
  bullet.muzzle = {0, 1.7f, 0};
  const float bull = 0.17f;  // a board's bull's-eye
  const LeadCase cases[] = {
      {"still board (the last stretch's fall)", Steady({0, 2, 200}, {}), 0.03f},
      {"board sliding across", Steady({-3, 2, 200}, {2.73f, 0, 0}), 0.2f},
      {"board rising", Steady({0, -1, 220}, {0, 3.0f, 0}), 0.2f},
      {"board turning back during the flight", Turning({0, 2, 200}, 2.73f, 0.2f), 0.05f},
      {"far board, long fall", Steady({10, 5, 600}, {1.5f, 0, 0}), 0.1f},
      {"near board inside the look-ahead", Steady({1, 2, 65}, {4.0f, 0, 0}), 0.2f},
  };
  for (const LeadCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Lead lead = SolveLead(bullet, c.path);
    ASSERT_TRUE(lead.ok);
    const std::optional<Shot> shot = Shoot(bullet, lead.aim, c.path, 1.0f);
    ASSERT_TRUE(shot.has_value()) << "the arc must meet the board";
    EXPECT_LT(shot->miss, bull * 0.5f);
    const std::optional<Shot> naive = Shoot(bullet, HoldOver(bullet, c.path(0)), c.path, 1.0f);
    ASSERT_TRUE(naive.has_value());
    EXPECT_GE(naive->miss, c.naiveMiss) << "the case must need a lead";
    EXPECT_GT(lead.flight.time, Vec3::Distance(bullet.muzzle, c.path(0)) / bullet.speed * 0.9f);
  }
}

TEST(LeadTest, HoldOverPutsTheFallingArcThroughThePoint) {
  BulletModel bullet;
  bullet.muzzle = {0, 0, 0};
  for (float range : {100.0f, 400.0f, 900.0f}) {
    const Vec3 point{range * 0.1f, 3, range};
    const Vec3 aim = HoldOver(bullet, point);
    EXPECT_GT(aim.y, point.y) << "held over, above the point";
    const std::optional<Shot> shot = Shoot(bullet, aim, Steady(point, {}), 5.0f);
    ASSERT_TRUE(shot.has_value()) << range;
    EXPECT_LT(Vec3::Distance(shot->lock, point), 0.02f) << range;
    // Homing holds the bullet on that point until the last stretch, which it falls through.
    EXPECT_GT(shot->miss, 0.03f) << range;
  }
}

TEST(LeadTest, ABulletThatNeverArrivesIsNoLead) {
  BulletModel bullet;
  bullet.muzzle = {0, 0, 0};
  bullet.lifeTime = 0.1f;  // gone long before it covers 900 units
  EXPECT_FALSE(SolveLead(bullet, Steady({0, 0, 900}, {1, 0, 0})).ok);
  EXPECT_FALSE(SolveLead(bullet, Steady(bullet.muzzle, {})).ok) << "no target distance";
}

bool SameBits(float a, float b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}
bool SameBits(Vec3 a, Vec3 b) {
  return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
}

// The pair solver steps two flights side by side; each lead must be the one SolveLead gives, bit
// for bit, however differently the two end (one converging, one never arriving, one with no
// distance, paths the solver cannot step inline).
TEST(LeadTest, TwoSolvesAtOnceGiveExactlyWhatEachGivesAlone) {
  BulletModel bullet;
  bullet.muzzle = {0, 1.6f, 0};
  bullet.step = 0.002f;
  const KinematicPath slow{{3, 2, 250}, {4, 0, 1}, {0, 0.5f, 0}, 0.05f, false};
  const KinematicPath fast{{-20, 5, 120}, {0, 0, 0}, {0, -3, 0}, 0.0333f, false};
  KinematicPath frozen = slow;
  frozen.frozen = true;
  const KinematicPath gone{{0, 0, 4000}, {1, 0, 0}, {}, 0, false};  // out of the bullet's life
  const KinematicPath here{bullet.muzzle, {}, {}, 0, false};        // no distance to lead
  const ZonePath wobble = [](float t) { return Vec3{std::sin(t * 9) * 2, 3, 180}; };
  const std::vector<ZonePath> paths = {slow, fast, frozen, gone, here, wobble};
  for (size_t i = 0; i < paths.size(); ++i) {
    for (size_t j = 0; j < paths.size(); ++j) {
      SCOPED_TRACE(testing::Message() << "paths " << i << " and " << j);
      const auto [a, b] = SolveLeads(bullet, paths[i], paths[j]);
      for (const auto& [got, want] :
           {std::pair{a, SolveLead(bullet, paths[i])}, std::pair{b, SolveLead(bullet, paths[j])}}) {
        EXPECT_EQ(got.ok, want.ok);
        EXPECT_TRUE(SameBits(got.lockOffset, want.lockOffset));
        EXPECT_TRUE(SameBits(got.aim, want.aim));
        EXPECT_EQ(got.flight.arrived, want.flight.arrived);
        EXPECT_TRUE(SameBits(got.flight.time, want.flight.time));
        EXPECT_TRUE(SameBits(got.flight.homingEnds, want.flight.homingEnds));
        EXPECT_TRUE(SameBits(got.flight.miss, want.flight.miss));
      }
    }
  }
  // The pairs tried above include one that converges and one that never arrives.
  EXPECT_TRUE(SolveLead(bullet, slow).ok);
  EXPECT_FALSE(SolveLead(bullet, gone).flight.arrived);
}

}  // namespace
}  // namespace pf::autoplay
