// The world components as scene data: a scene file sets their fields by the names in their tables.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/scenefile/SceneLoader.h"
#include "platform/Animation.h"
#include "platform/Camera.h"
#include "platform/ComponentRegistry.h"
#include "platform/Render.h"
#include "scenefile/SceneTestSupport.h"

namespace pf::test {
namespace {

// Writes a small JSON scene, validates it, builds it into a test world and runs one frame, then
// reads the resulting components back through object lookups. The order matters: the world and
// asset directory must exist before the build, and the checks need the built objects.
TEST(WorldScene, CamerasLightsRenderersAndAnimationsLoadFromAScene) {
  TestWorld w;
  TestAssets assets;
  std::string file = assets.Scene("2-world.json", R"({
    "scene": "world", "buildIndex": 2,
    "objects": [
      {"name": "Player", "tag": "MainCamera", "components": [
        {"type": "Camera", "fields": {"fieldOfView": 40, "aspect": 1.5, "depth": 2}}]},
      {"name": "Action", "components": [{"type": "Camera", "enabled": false}]},
      {"name": "Sun", "components": [
        {"type": "Light", "fields": {"type": "Spot", "intensity": 0.5, "color": [1, 0.5, 0]}}]},
      {"name": "Board", "components": [
        {"type": "MeshRenderer", "fields": {"mesh": "quad", "color": [0, 0, 1]}},
        {"type": "Animator", "fields": {"integers": ["board"], "booleans": ["disp"]}}]},
      {"name": "Gun", "components": [
        {"type": "Animation", "fields": {"clips": ["Idle", "Bolt"], "lengths": [1, 0.8],
          "wrapModes": ["loop", "once"], "clip": "Idle", "animateWhenNotVisible": true}}]}
    ]})");
  // An empty list means validation found no problems. Both steps are fatal assertions because the
  // lookups further down dereference their results without a null check.
  ASSERT_EQ(ValidateSceneFile(assets.dir(), file), std::vector<std::string>{});
  ASSERT_TRUE(BuildSceneFile(assets.dir(), file));
  w.Frame();

  // Player has the MainCamera tag and an enabled camera; Action has neither, yet its disabled
  // camera still counts towards the two in allCameras.
  Camera* main = Camera::main();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->object().name(), "Player");
  EXPECT_FLOAT_EQ(main->fieldOfView, 40);
  EXPECT_FLOAT_EQ(main->aspect(), 1.5f);
  EXPECT_EQ(Camera::allCameras().size(), 2u);

  auto* sun = scene::Find("Sun")->GetComponent<Light>();
  EXPECT_EQ(sun->lightType(), LightType::kSpot);
  // The file gives three colour channels, [1, 0.5, 0], so the expected fourth value of 1 is filled
  // in by loading.
  EXPECT_EQ(sun->color, (Color{1, 0.5f, 0, 1}));

  ObjectHandle board = scene::Find("Board");
  EXPECT_EQ(board->GetComponent<MeshRenderer>()->mesh, "quad");
  // "board" is the name listed under the Animator's integers in the scene.
  board->GetComponent<Animator>()->SetInteger("board", 1);
  EXPECT_EQ(board->GetComponent<Animator>()->GetInteger("board"), 1);

  auto* anim = scene::Find("Gun")->GetComponent<Animation>();
  EXPECT_TRUE(anim->IsPlaying("Idle")) << "plays its default clip automatically";
  // Clips and lengths pair up by position: Bolt is second in clips, so it takes the second length,
  // 0.8.
  EXPECT_FLOAT_EQ(anim->GetState("Bolt")->length(), 0.8f);
}

}  // namespace
}  // namespace pf::test
