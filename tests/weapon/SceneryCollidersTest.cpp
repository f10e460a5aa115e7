// The scenery of every level scene (the open ground, the city by day and by night) carries
// colliders tagged "scene" (a miss ends there and leaves its mark), yet nothing of it stands
// between the view and a board's bull's-eye in any of the scene's 40 level groups.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/World.h"
#include "engine/backends/null/MemoryPreferences.h"
#include "engine/scenefile/SceneLoader.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "weapon/FPSController.h"

namespace pf {
namespace {

// Every board's bull's-eye in a level group, however deep its board stands.
std::vector<ObjectHandle> BullsUnder(ObjectHandle root) {
  std::vector<ObjectHandle> found;
  for (ObjectHandle child : root->children()) {
    if (child->name() == "Bull") found.push_back(child);
    for (ObjectHandle deeper : BullsUnder(child)) found.push_back(deeper);
  }
  return found;
}

class SceneryCollidersTest : public ::testing::TestWithParam<int> {};

TEST_P(SceneryCollidersTest, NoSceneryColliderLiesOnTheLineFromTheViewToABullsEye) {
  test::TestWorld w(test::TestWorld::WithBullet());
  w->SetPreferences(std::make_unique<MemoryPreferences>());
  ASSERT_GT(RegisterSceneFiles(w.world(), PF_ASSET_DIR), 0);
  ASSERT_TRUE(w->LoadNow(GetParam()));
  w.Frames(2);
  ObjectHandle player = scene::Find("Player");
  const Vec3 start = player->position();
  const Vec3 rest{0, 0.3f, 0};  // the view above the body
  Vec3 eye = start + rest;
  RaycastHit ground;
  ASSERT_TRUE(
      physics::Raycast(eye + Vec3{0, 0, 30}, {0, -1, 0}, 100, physics::kAllLayers, &ground));
  EXPECT_EQ(ground.gameObject->tag(), "scene") << "the ground in front stops a low shot";
  int checked = 0;
  for (int level = 1; level <= 40; ++level) {
    ObjectHandle group = scene::FindIncludingInactive("Levels/Level" + std::to_string(level));
    ASSERT_TRUE(group.valid()) << level;
    group->SetActive(true);
    // The night city puts the player at each level's own firing position, as its start does.
    if (GetParam() == 5) {
      player->SetPosition(start);
      player->GetComponent<FPSController>()->setPlayerPosition(level);
      eye = player->position() + rest;
    }
    w.Frame();
    for (ObjectHandle bull : BullsUnder(group)) {
      const Vec3 to = bull->position() - eye;
      const float distance = to.Magnitude();
      for (const RaycastHit& h : physics::RaycastAll(eye, to / distance, distance - 0.5f))
        ADD_FAILURE() << bull->Path() << ": " << h.gameObject->Path() << " at " << h.distance
                      << " of " << distance;
      ++checked;
    }
    group->SetActive(false);
  }
  EXPECT_GT(checked, 40);
}

// The open ground, the city by day, the city by night (build indices).
INSTANTIATE_TEST_SUITE_P(LevelScenes, SceneryCollidersTest, ::testing::Values(2, 4, 5));

}  // namespace
}  // namespace pf
