// What the bot foresees of a moving zone, checked against the movers themselves run forward: when
// a glide or a path turns, and where a swing has gone a flight's time later.
#include <gtest/gtest.h>

#include <cmath>

#include "TestWorld.h"
#include "autoplay/ZoneMotion.h"
#include "level/GlideStops.h"
#include "level/PathMotions.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace pf::autoplay {
namespace {

class ZoneMotionTest : public ::testing::Test {
 protected:
  // A target with its mover and one zone a little off its centre, as a board's ring.
  ObjectHandle Target(Vec3 at) {
    ObjectHandle target = w.Create("Target");
    target->SetLocalPosition(at);
    ObjectHandle zone = w.Create("Zone", target);
    zone->SetLocalPosition({0.1f, 0.2f, -0.03f});
    zone_ = zone;
    return target;
  }

  // Steps frame by frame, watching the zone, until `frames` have passed.
  void Watch(int frames) {
    for (int i = 0; i < frames; ++i) {
      w.Frame();
      watch_.Observe(zone_->position(), Time::deltaTime());
    }
  }

  // Frames until the zone's motion turns (its velocity drops or flips), at most `limit`.
  int FramesToTurn(int limit) {
    const Vec3 v = watch_.velocity();
    for (int i = 1; i <= limit; ++i) {
      Watch(1);
      if (Vec3::Dot(watch_.velocity(), v) < Vec3::Dot(v, v) * 0.9f) return i;
    }
    return limit + 1;
  }

  test::TestWorld w;
  ObjectHandle zone_;
  ZoneWatch watch_;
};

TEST_F(ZoneMotionTest, TheTurnOfAGlideAndOfAPathIsForeseen) {
  struct Case {
    const char* name;
    int watchFirst;  // frames watched before the turn is foreseen
  };
  // A glide through 0, 5, 10, 5 on x, two seconds a leg: the middle stops are no turn (the legs
  // are as long), the ends are.
  ObjectHandle glider = Target({3, 1, 100});
  auto* g = w.Add<glidemovment>(glider);
  g->startposition = 0;
  g->middleposition1 = 5;
  g->endposition = 10;
  g->middleposition2 = 5;
  g->timevalue = 2;
  for (const Case c : {Case{"first leg, to the start", 30}, Case{"across the middle", 150},
                       Case{"back from the end", 200}}) {
    SCOPED_TRACE(c.name);
    Watch(c.watchFirst);
    ASSERT_TRUE(watch_.moving());
    const float foreseen = SecondsToTurn(zone_, watch_.velocity());
    const int frames = FramesToTurn(400);
    EXPECT_NEAR(foreseen * 60.0f, static_cast<float>(frames), 2.0f);
  }
  scene::Destroy(glider, 0);
  w.Frame();

  // A path out and back: it turns at its last point.
  ObjectHandle walker = Target({0, 0, 50});
  ObjectHandle a = w.Create("A"), b = w.Create("B");
  a->SetPosition({0, 0, 50});
  b->SetPosition({6, 0, 50});
  auto* p = w.Add<pathmove>(walker);
  p->path = {a, b};
  p->speed = 4;
  watch_ = ZoneWatch{};
  Watch(20);
  const float foreseen = SecondsToTurn(zone_, watch_.velocity());
  EXPECT_NEAR(foreseen * 60.0f, static_cast<float>(FramesToTurn(400)), 2.0f);
}

TEST_F(ZoneMotionTest, ASwingIsFollowedOverAFlightsTime) {
  // A swing's board 3 units below its pivot; a third of a second is a long flight.
  ObjectHandle pivot = Target({0, 5, 200});
  zone_->SetLocalPosition({0, -3, 0});
  auto* swing = w.Add<MovePendulum>(pivot);
  swing->speed = 1.9f;
  swing->angle = 16;
  for (int start : {10, 37, 80}) {
    Watch(start);
    const ZonePath path = watch_.Path(0, false);
    const Vec3 linear = watch_.position() + watch_.velocity() * (20 / 60.0f);
    Watch(20);
    const float miss = Vec3::Distance(path(20 / 60.0f), zone_->position());
    EXPECT_LT(miss, 0.05f) << start;  // well inside a bull's-eye
    EXPECT_LE(miss, Vec3::Distance(linear, zone_->position())) << "the curve is followed";
  }
  EXPECT_FALSE(FreezesInFlight(zone_));
}

}  // namespace
}  // namespace pf::autoplay
