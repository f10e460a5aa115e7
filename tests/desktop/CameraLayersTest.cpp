// Cameras draw the layers of their culling mask and clear the screen as their clear flags say; the
// shipped player draws its rifle once, with its own camera over the view.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/World.h"
#include "engine/backends/gl/SceneGather.h"
#include "engine/backends/null/MemoryPreferences.h"
#include "engine/scenefile/SceneLoader.h"
#include "platform/Camera.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Render.h"
#include "platform/Scene.h"

namespace pf::render {
namespace {

// Checks camera settings at two levels: one camera in an empty test world, then the view and gun
// cameras of the level loaded from the asset directory. Each row here pairs a clearFlags value
// with the three booleans GatherScene should derive from it. The level test compares masks through
// Draws, and gathers only at the end, for the order of the views and their clears.
struct ClearCase {
  const char* name;
  int flags;
  bool clearColor, drawSky, clearDepth;
};

class CameraClearFlagsTest : public ::testing::TestWithParam<ClearCase> {};

TEST_P(CameraClearFlagsTest, BecomeTheViewsClears) {
  test::TestWorld w;
  auto* cam = w.Create("Camera")->AddComponent<Camera>();
  cam->clearFlags = GetParam().flags;
  // Differs from the default of -1, so the last check shows that this camera's own mask came
  // through.
  cam->cullingMask = 1 << 3;
  w.Frame();
  RenderScene s = GatherScene(w.world());
  ASSERT_EQ(s.cameras.size(), 1u);
  EXPECT_EQ(s.cameras[0].clearColor, GetParam().clearColor);
  EXPECT_EQ(s.cameras[0].drawSky, GetParam().drawSky);
  EXPECT_EQ(s.cameras[0].clearDepth, GetParam().clearDepth);
  EXPECT_EQ(s.cameras[0].cullingMask, 1 << 3);
}

// The last row passes 0 and expects the same three results as the skybox row.
INSTANTIATE_TEST_SUITE_P(
    Flags, CameraClearFlagsTest,
    ::testing::Values(ClearCase{"Skybox", CameraClearFlags::kSkybox, true, true, true},
                      ClearCase{"SolidColor", CameraClearFlags::kSolidColor, true, false, true},
                      ClearCase{"DepthOnly", CameraClearFlags::kDepth, false, false, true},
                      ClearCase{"Nothing", CameraClearFlags::kNothing, false, false, false},
                      ClearCase{"UnknownDrawsTheSky", 0, true, true, true}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(CameraLayersTest, DefaultsDrawEveryLayerOverTheSky) {
  Camera cam;
  EXPECT_EQ(cam.cullingMask, -1);
  EXPECT_EQ(cam.clearFlags, CameraClearFlags::kSkybox);
}

bool Draws(const Camera& cam, const GameObject& o) {
  // Layer n is bit n, so n must be 0 to 31. For layer 8 a mask of 256 gives 256 and draws it,
  // while ~256 gives 0.
  return (cam.cullingMask & (1 << o.layer())) != 0;
}

// Loaded from the level scene, so the test follows the template the game ships.
TEST(CameraLayersTest, TheShippedGunCameraDrawsOnlyTheRifleAndTheViewEverythingElse) {
  test::TestWorld w;
  w->SetPreferences(std::make_unique<MemoryPreferences>());
  ASSERT_GT(RegisterSceneFiles(w.world(), PF_ASSET_DIR), 0);
  ASSERT_TRUE(w->LoadNow(2));
  w.Frames(2);
  ObjectHandle viewObject = scene::FindIncludingInactive("Player/FPSCamera");
  ObjectHandle gunObject = scene::FindIncludingInactive("Player/FPSCamera/GunCamera");
  ASSERT_TRUE(viewObject.valid() && gunObject.valid());
  const Camera* view = viewObject->GetComponent<Camera>();
  const Camera* gun = gunObject->GetComponent<Camera>();
  ASSERT_TRUE(view && gun);
  EXPECT_EQ(gun->clearFlags, CameraClearFlags::kDepth) << "the rifle goes over the view";
  EXPECT_GT(gun->depth, view->depth);

  int rifleParts = 0, worldParts = 0;
  w->ForEachComponent(
      [&](Component& c) {
        auto* mesh = dynamic_cast<MeshRenderer*>(&c);
        if (!mesh) return true;
        const GameObject& o = c.object();
        const std::string path = o.Path();
        // Searching back from position 0 can match only at the start, so this is a prefix test;
        // the closing slash leaves out FPSCamera itself.
        const bool rifle = path.rfind("Player/FPSCamera/", 0) == 0;
        // Unequal results rule out a mesh drawn twice as well as one drawn by neither; the next
        // check says which camera it must be.
        EXPECT_NE(Draws(*view, o), Draws(*gun, o)) << path << " is drawn by exactly one camera";
        EXPECT_EQ(Draws(*gun, o), rifle) << path;
        (rifle ? rifleParts : worldParts) += 1;
        return true;
      },
      false);
  // Without meshes the checks in the callback would never run, so the counts stop an empty scene
  // from passing.
  EXPECT_GT(rifleParts, 0);
  EXPECT_GT(worldParts, rifleParts);

  // The gathered views keep the order and the clears.
  RenderScene s = GatherScene(w.world());
  // With two views, front and back are different cameras; the gun's greater depth puts it last.
  ASSERT_GE(s.cameras.size(), 2u);
  EXPECT_TRUE(s.cameras.front().clearColor);
  EXPECT_FALSE(s.cameras.back().clearColor);
  EXPECT_TRUE(s.cameras.back().clearDepth);
}

}  // namespace
}  // namespace pf::render
