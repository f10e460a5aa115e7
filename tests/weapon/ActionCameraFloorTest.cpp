// The action camera's floor test: while it has a bullet to look at it keeps 1 unit above whatever
// is under it; at rest between shots (nothing to look at or follow, its camera off) it is left
// out and the camera stays where it was put.
#include "WeaponFixture.h"
#include "weapon/AS_ActionCamera.h"

namespace pf::test {
namespace {

class ActionCameraFloorTest : public WeaponTest {
 protected:
  void SetUp() override {
    WeaponTest::SetUp();
    Target("Floor", {0, 0, 0}, false, "Untagged", {50, 0.2f, 50});  // its top at y = 0.1
    camObject = w.Create("ActionCamera");
    camObject->AddComponent<Camera>()->SetEnabled(false);
    cam = camObject->AddComponent<AS_ActionCamera>();
    w.Frame();
  }

  ObjectHandle camObject;
  AS_ActionCamera* cam = nullptr;
};

TEST_F(ActionCameraFloorTest, FollowingABulletItKeepsAboveTheFloorAtRestItStaysPut) {
  cam->SetPosition({0, 0.6f, 0}, false);
  w.Frames(6);
  EXPECT_FLOAT_EQ(camObject->position().y, 0.6f);
  EXPECT_FLOAT_EQ(cam->cameraPosition.y, 0.6f);

  ObjectHandle bullet = w.Create("Bullet");
  bullet->SetPosition({0, 0.6f, 5});
  cam->ObjectLookAt = bullet;
  w.Frames(6);
  EXPECT_NEAR(cam->cameraPosition.y, 1.1f, 1e-4f);
  EXPECT_NEAR(camObject->position().y, 1.1f, 1e-4f);

  // Switched on (the action under way) it keeps testing with nothing to look at too.
  cam->ObjectLookAt = {};
  cam->SetPosition({0, 0.3f, 0}, false);
  camObject->GetComponent<Camera>()->SetEnabled(true);
  cam->ObjectLookAtRoot = bullet;  // so the camera is not cleared at once
  w.Frames(6);
  EXPECT_NEAR(camObject->position().y, 1.1f, 1e-4f);
}

}  // namespace
}  // namespace pf::test
