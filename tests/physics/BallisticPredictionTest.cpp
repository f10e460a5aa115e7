// The ballistic look-ahead: the fast query returns exactly the step-by-step walk's first zone.
#include "physics/BallisticScene.h"
#include "physics/PhysicsFixture.h"

namespace pf::test {
namespace {

namespace bs = ballistic_scene;

class BallisticPredictionTest : public PhysicsTest {
 protected:
  void SetUp() override { bs::Build(); }
};

TEST_F(BallisticPredictionTest, FastQueryFindsTheSameFirstZoneOnEveryShot) {
  int found = 0, misses = 0;
  for (const bs::NamedShot& s : bs::Shots()) {
    PredictedZone slow = PredictFirstZoneBySegments(s.shot, bs::IsZone);
    PredictedZone fast = PredictFirstZone(s.shot, bs::IsZone);
    ASSERT_EQ(fast.found, slow.found) << s.name;
    if (!slow.found) {
      ++misses;
      EXPECT_EQ(slow.raysCast, s.shot.maxSteps) << s.name;
      continue;
    }
    ++found;
    EXPECT_EQ(fast.step, slow.step) << s.name;
    EXPECT_EQ(fast.hit.collider, slow.hit.collider) << s.name;
    EXPECT_EQ(fast.hit.point, slow.hit.point) << s.name;
    EXPECT_EQ(fast.hit.normal, slow.hit.normal) << s.name;
    EXPECT_EQ(fast.hit.distance, slow.hit.distance) << s.name;
    EXPECT_LT(fast.raysCast * 10, slow.raysCast + 10) << s.name;
  }
  // The table exercises both outcomes.
  EXPECT_GE(found, 40);
  EXPECT_GE(misses, 6);
}

TEST_F(BallisticPredictionTest, AimedShotsMeetTheirTargetsZones) {
  // Which of a target's overlapping zones comes first is the physics library's order; the
  // target is not, and neither is skipping the zone on layer 2 in front of target 3.
  struct Case {
    const char* shot;
    const char* target;
  };
  const Case cases[] = {{"t0_center", "Target0"},   {"t8_heart", "Target8"},
                        {"t20_center", "Target20"}, {"t39_center", "Target39"},
                        {"t3_center", "Target3"},   {"t8_wind", "Target8"}};
  auto shots = bs::Shots();
  for (const Case& c : cases) {
    auto it = std::find_if(shots.begin(), shots.end(), [&](auto& s) { return s.name == c.shot; });
    ASSERT_NE(it, shots.end()) << c.shot;
    PredictedZone z = PredictFirstZone(it->shot, bs::IsZone);
    ASSERT_TRUE(z.found) << c.shot;
    EXPECT_EQ(z.hit.collider->object().parent()->name(), c.target) << c.shot;
    EXPECT_NE(z.hit.collider->object().name(), "Ignored") << c.shot;
    EXPECT_TRUE(bs::IsZone(z.hit.gameObject)) << c.shot;
  }
}

TEST_F(BallisticPredictionTest, DegenerateShotsFindNothing) {
  BallisticShot still;
  still.origin = bs::kMuzzle;
  EXPECT_FALSE(PredictFirstZone(still, bs::IsZone).found);
  BallisticShot none = bs::Shots()[0].shot;
  none.maxSteps = 0;
  EXPECT_FALSE(PredictFirstZone(none, bs::IsZone).found);
  EXPECT_FALSE(PredictFirstZoneBySegments(none, bs::IsZone).found);
  // Too few steps to reach the first target (40 units away).
  none.maxSteps = 30;
  EXPECT_FALSE(PredictFirstZone(none, bs::IsZone).found);
  none.maxSteps = 45;
  EXPECT_TRUE(PredictFirstZone(none, bs::IsZone).found);
}

}  // namespace
}  // namespace pf::test
