// The scope's range marks stay true at every magnification: each mark inside the lens is kept at
// the angle a bullet falls over its distance, however close the marks crowd at low magnification;
// only their labels are thinned out so none overlaps another or the cross.
#include <gtest/gtest.h>

#include <cmath>

#include "TestWorld.h"
#include "platform/GameObject.h"
#include "weapon/ScopeSight.h"

namespace pf::test {
namespace {

constexpr float kScreenHeight = 720;
constexpr float kLensRadius = 342;

// Pixels below the cross at which a bullet at 790 units a second, falling at 9.81, meets a point
// `distance` ahead when the cross was on it.
double DropPixels(double distance, double fovDegrees) {
  const double pi = std::acos(-1.0);
  const double seconds = distance / 790.0;
  const double drop = 0.5 * 9.81 * seconds * seconds;
  const double focal = kScreenHeight / 2 / std::tan(fovDegrees / 2 * pi / 180);
  return focal * drop / distance;
}

TEST(ScopeSightTest, EveryMarkIsKeptAtItsTrueOffsetAndLabelsNeverCrowd) {
  TestWorld w;
  auto* sight = w.Create("Sight")->AddComponent<ScopeSight>();
  // The shipped scope's magnification steps, the lowest first.
  for (float fov : {30.0f, 20.0f, 12.0f, 8.0f, 5.0f, 3.5f, 2.5f, 1.8f}) {
    SCOPED_TRACE(testing::Message() << fov << " degrees");
    const std::vector<RangeMark> marks = sight->LayOutMarks(fov, kScreenHeight, kLensRadius);
    ASSERT_EQ(marks.size(), sight->markDistances.size());
    float lastLabel = 1e9f;
    for (size_t i = 0; i < marks.size(); ++i) {
      EXPECT_EQ(marks[i].distance, sight->markDistances[i]);
      EXPECT_NEAR(marks[i].below, DropPixels(marks[i].distance, fov), 0.01);
      if (i > 0) {
        EXPECT_GT(marks[i].below, marks[i - 1].below);
      }
    }
    for (auto m = marks.rbegin(); m != marks.rend(); ++m) {
      if (!m->labelled) continue;
      EXPECT_EQ(static_cast<int>(m->distance) % 100, 0) << m->distance;
      EXPECT_GE(lastLabel - m->below, 17.0f) << m->distance;
      EXPECT_GE(m->below, 12.0f) << m->distance;
      lastLabel = m->below;
    }
  }
  // At full magnification every hundred is labelled; at the lowest the marks sit within a few
  // pixels of the cross, drawn as fine ticks with no label to cover it.
  for (const RangeMark& m : sight->LayOutMarks(1.8f, kScreenHeight, kLensRadius))
    EXPECT_EQ(m.labelled, static_cast<int>(m.distance) % 100 == 0) << m.distance;
  for (const RangeMark& m : sight->LayOutMarks(30.0f, kScreenHeight, kLensRadius)) {
    EXPECT_FALSE(m.labelled) << m.distance;
    EXPECT_TRUE(m.fine) << m.distance;
  }
}

TEST(ScopeSightTest, MarksBeyondTheLensAreLeftOut) {
  TestWorld w;
  auto* sight = w.Create("Sight")->AddComponent<ScopeSight>();
  sight->markDistances = {100, 1000, 3000};
  // At 1.8 degrees the 3000-unit mark lies about 540 px down, outside a 342 px lens.
  const std::vector<RangeMark> marks = sight->LayOutMarks(1.8f, kScreenHeight, kLensRadius);
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(marks.back().distance, 1000);
}

}  // namespace
}  // namespace pf::test
