// The open ground's scenery carries colliders tagged "scene" (a miss ends there and leaves its
// mark), yet nothing of it stands between the view and a board's bull's-eye.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/World.h"
#include "engine/backends/null/MemoryPreferences.h"
#include "engine/scenefile/SceneLoader.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Scene.h"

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

TEST(SceneryCollidersTest, NoSceneryColliderLiesOnTheLineFromTheViewToABullsEye) {
  test::TestWorld w(test::TestWorld::WithBullet());
  w->SetPreferences(std::make_unique<MemoryPreferences>());
  ASSERT_GT(RegisterSceneFiles(w.world(), PF_ASSET_DIR), 0);
  ASSERT_TRUE(w->LoadNow(2));
  w.Frames(2);
  const Vec3 eye = scene::Find("Player")->position() + Vec3{0, 0.3f, 0};  // the view at rest
  RaycastHit ground;
  ASSERT_TRUE(
      physics::Raycast(eye + Vec3{0, 0, 30}, {0, -1, 0}, 100, physics::kAllLayers, &ground));
  EXPECT_EQ(ground.gameObject->tag(), "scene") << "the ground in front stops a low shot";
  int checked = 0;
  for (int level = 1; level <= 40; ++level) {
    ObjectHandle group = scene::FindIncludingInactive("Levels/Level" + std::to_string(level));
    ASSERT_TRUE(group.valid()) << level;
    group->SetActive(true);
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

}  // namespace
}  // namespace pf
