// Camera projections and the camera lookups, on the virtual device.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/Camera.h"
#include "platform/Device.h"
#include "platform/GameObject.h"

namespace pf {
namespace {

// Checks the camera's conversions between screen, viewport and world space, then which cameras the
// static lookups return. Each parameterised test runs once for a landscape and once for a tall
// portrait screen, so a mix-up of width and height shows in at least one of them. The fixture sets
// the virtual device's screen size that the camera takes its aspect from. The plain tests after
// them build their own worlds.
struct ScreenCase {
  const char* name;
  int width, height;
};

class CameraScreen : public ::testing::TestWithParam<ScreenCase> {
 protected:
  void SetUp() override {
    Device().screenWidth = GetParam().width;
    Device().screenHeight = GetParam().height;
    // The camera is moved off the origin and turned about two axes, so a conversion that forgets
    // the position or the rotation cannot pass by luck.
    ObjectHandle o = w.Create("Main Camera");
    o->SetPosition({3, 4, -10});
    o->SetEulerAngles({10, 30, 0});
    cam = w.Add<Camera>(o);
    cam->fieldOfView = 50;
  }
  test::TestWorld w;
  Camera* cam = nullptr;
};

TEST_P(CameraScreen, WorldAndScreenRoundTrip) {
  const ScreenCase& c = GetParam();
  EXPECT_FLOAT_EQ(cam->aspect(), static_cast<float>(c.width) / c.height);
  // The z of a screen point is its distance along the camera's forward axis, not a pixel value.
  // The samples cover two opposite corners, the centre and a point near an edge, at depths from
  // 0.5 to 100.
  const Vec3 screens[] = {{0, 0, 5},
                          {c.width * 0.5f, c.height * 0.5f, 20},
                          {static_cast<float>(c.width), static_cast<float>(c.height), 100},
                          {12, c.height - 7.0f, 0.5f}};
  for (Vec3 s : screens) {
    Vec3 world = cam->ScreenToWorldPoint(s);
    Vec3 back = cam->WorldToScreenPoint(world);
    EXPECT_NEAR(back.x, s.x, 1e-2) << s.x << "," << s.y;
    EXPECT_NEAR(back.y, s.y, 1e-2);
    EXPECT_NEAR(back.z, s.z, 1e-3);
  }
}

TEST_P(CameraScreen, ScreenCentreLiesOnTheForwardAxisAndEdgesOnTheFrustum) {
  const ScreenCase& c = GetParam();
  GameObject& o = cam->object();
  Vec3 centre = cam->ScreenToWorldPoint({c.width / 2.0f, c.height / 2.0f, 7});
  EXPECT_NEAR(Vec3::Distance(centre, o.position() + o.forward() * 7), 0, 1e-3);
  // The top edge at distance d is d * tan(fov / 2) above the axis; the right edge that times the
  // aspect to the right; bottom-left origin means y = height is the top.
  Vec3 topRight =
      cam->ScreenToWorldPoint({static_cast<float>(c.width), static_cast<float>(c.height), 10});
  // Camera space undoes the position and rotation, leaving plain frustum numbers: at distance 10
  // with a 50 degree field of view the half height is about 4.66, and on a 1280 x 720 screen the
  // half width is about 8.29.
  Vec3 local = o.InverseTransformPoint(topRight);
  float halfH = 10 * std::tan(25 * kDeg2Rad);
  EXPECT_NEAR(local.y, halfH, 1e-3);
  EXPECT_NEAR(local.x, halfH * cam->aspect(), 1e-3);
  EXPECT_NEAR(local.z, 10, 1e-3);
}

TEST_P(CameraScreen, RayThroughAScreenPointPassesThroughItsWorldPoints) {
  const ScreenCase& c = GetParam();
  Vec3 s{c.width * 0.8f, c.height * 0.3f, 0};
  Ray r = cam->ScreenPointToRay(s);
  EXPECT_NEAR(r.direction.Magnitude(), 1, 1e-5);
  Vec3 far = cam->ScreenToWorldPoint({s.x, s.y, 40});
  Vec3 toFar = (far - r.origin).Normalized();
  EXPECT_NEAR(Vec3::Distance(toFar, r.direction), 0, 1e-4);
  // The ray starts on the near plane, not at the camera's position, so its origin has the near
  // distance as its depth.
  EXPECT_NEAR(cam->WorldToScreenPoint(r.origin).z, cam->nearClipPlane, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Sizes, CameraScreen,
                         ::testing::Values(ScreenCase{"Landscape720p", 1280, 720},
                                           ScreenCase{"TallPhone", 1080, 2340}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(Camera, FixedAspectAndViewportAgreeWithScreen) {
  test::TestWorld w;
  Device().screenWidth = 800;
  Device().screenHeight = 400;
  Camera* cam = w.Add<Camera>(w.Create("cam"));
  EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
  // A set aspect overrides the screen's 800 / 400 = 2 until ResetAspect is called.
  cam->SetAspect(1.5f);
  EXPECT_FLOAT_EQ(cam->aspect(), 1.5f);
  // Viewport coordinates are fractions of the screen: 0.25 of 800 is 200 and 0.75 of 400 is 300,
  // so both calls name the same point.
  Vec3 a = cam->ViewportToWorldPoint({0.25f, 0.75f, 3});
  Vec3 b = cam->ScreenToWorldPoint({200, 300, 3});
  EXPECT_NEAR(Vec3::Distance(a, b), 0, 1e-5);
  cam->ResetAspect();
  EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
  Device().screenWidth = 0;  // a broken device report must not divide by zero
  EXPECT_TRUE(std::isfinite(cam->WorldToScreenPoint({1, 1, 1}).x));
}

TEST(Camera, MainIsTheFirstEnabledTaggedCameraAndAllIncludesDisabledOnes) {
  test::TestWorld w;
  ObjectHandle plain = w.Create("plain");
  Camera* untagged = w.Add<Camera>(plain);
  ObjectHandle first = w.Create("first");
  first->SetTag("MainCamera");
  Camera* off = w.Add<Camera>(first);
  off->SetEnabled(false);
  ObjectHandle second = w.Create("second");
  second->SetTag("MainCamera");
  Camera* on = w.Add<Camera>(second);
  ObjectHandle hidden = w.Create("hidden");
  w.Add<Camera>(hidden);
  hidden->SetActive(false);

  // The untagged camera and the disabled tagged one are passed over, although both were created
  // earlier.
  EXPECT_EQ(Camera::main(), on);
  std::vector<Camera*> all = Camera::allCameras();
  ASSERT_EQ(all.size(), 3u) << "cameras on inactive objects are not found";
  EXPECT_EQ(all[0], untagged);
  EXPECT_EQ(all[1], off);
  EXPECT_EQ(all[2], on);

  // No enabled camera with the tag is left; the lookup gives null and does not fall back to the
  // untagged one.
  on->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace pf
