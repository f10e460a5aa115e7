// Meshes outside a camera's view are skipped, and nothing that could show a pixel is: a sphere
// counts as outside only when it lies wholly beyond one side or behind the near plane.
#include <gtest/gtest.h>

#include "engine/backends/gl/Frustum.h"

namespace pf::render {
namespace {

struct SphereCase {
  const char* name;
  Vec3 centre;
  float radius;
  bool drawn;
};

TEST(FrustumTest, SpheresAreSkippedOnlyWhollyOutsideTheView) {
  // A camera at (0, 2, -10) turned 90 degrees to the right (looking along +x), 60 degrees high,
  // 16:9, 0.3 to 100.
  const Quat turn = Quat::Euler({0, 90, 0});
  const Mat4 vp = Mat4::Perspective(60, 16.0f / 9.0f, 0.3f, 100) * Mat4::View({0, 2, -10}, turn);
  const Frustum f = Frustum::FromViewProjection(vp);
  const SphereCase cases[] = {
      {"ahead", {20, 2, -10}, 1, true},
      {"behind", {-20, 2, -10}, 1, false},
      {"behind_but_reaching_past_the_eye", {-2, 2, -10}, 3, true},
      {"beside_the_left_edge", {10, 2, 10}, 1, false},
      {"crossing_the_left_edge", {10, 2, -10 + 10 * 1.7777f * 0.57735f + 0.5f}, 1, true},
      {"above", {10, 20, -10}, 1, false},
      {"below_and_large_enough", {10, -5, -10}, 5, true},
      // Past the far end: left to the GL, which clips it anyway.
      {"beyond_the_far_plane", {300, 2, -10}, 1, true},
  };
  for (const SphereCase& c : cases)
    EXPECT_EQ(f.MayContainSphere(c.centre, c.radius), c.drawn) << c.name;
}

TEST(FrustumTest, TheWorldRadiusFollowsTheLongestScaledAxis) {
  const Mat4 model = Mat4::TRS({5, 0, 0}, Quat::Euler({30, 45, 0}), {1, 3, 0.5f});
  EXPECT_NEAR(WorldRadius(model, 2), 6, 1e-4);
  EXPECT_NEAR(WorldRadius(Mat4{}, 0.75f), 0.75f, 1e-6);
}

}  // namespace
}  // namespace pf::render
