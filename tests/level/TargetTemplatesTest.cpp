// The target templates as a bullet meets them: a shot along the target's facing scores the zone
// the player sees under the crosshair, ring by ring, and the round boards are round.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "TestWorld.h"
#include "engine/TempDir.h"
#include "engine/backends/bullet/BulletPhysics.h"
#include "engine/scenefile/SceneLoader.h"
#include "level/tagdetection.h"
#include "platform/ComponentRegistry.h"
#include "platform/Physics.h"
#include "weapon/AS_Bullet.h"
#include "weapon/AS_BulletHiter.h"

namespace pf::test {
namespace {

struct AimCase {
  const char* name;
  Vec2 offset;      // from the target's centre, in its plane, at scale 1
  const char* tag;  // "" for a miss
};

class TargetTemplates : public ::testing::Test {
 protected:
  // A scene with one target at the origin, facing a shooter on -z.
  void Load(const std::string& target) {
    namespace fs = std::filesystem;
    fs::create_directories(assets.path() / "scenes");
    fs::copy(fs::path(PF_ASSET_DIR) / "templates", assets.path() / "templates",
             fs::copy_options::recursive);
    WriteBytes(
        assets.File("scenes/2-range.json"),
        R"({"scene": "range", "buildIndex": 2, "objects": [{"name": "Target", "template": ")" +
            target + R"("}]})");
    ASSERT_EQ(RegisterSceneFiles(w.world(), assets.path().string()), 1);
    ASSERT_TRUE(w->LoadNow(2));
    w.Frame();
  }

  // The zone a shot parallel to the facing meets first, as the bullet's sweep sees it.
  std::string ZoneHit(Vec2 offset) {
    std::vector<RaycastHit> hits =
        physics::RaycastAll({offset.x, offset.y, -100}, {0, 0, 1}, 200, AS_Bullet::kSweepMask);
    const RaycastHit* first = nullptr;
    for (const RaycastHit& h : hits)
      if (!first || h.distance < first->distance) first = &h;
    if (!first) return "";
    EXPECT_NE(first->gameObject->GetComponent<AS_BulletHiter>(), nullptr)
        << first->gameObject->Path() << " stops a bullet but is no zone";
    return first->gameObject->tag();
  }

  void Expect(const AimCase& c) {
    const std::string tag = ZoneHit(c.offset);
    EXPECT_EQ(tag, c.tag) << c.name;
    if (*c.tag) {
      EXPECT_GT(tagdetection::PointsForTag(tag), 0) << c.name;
    }
  }

  TempDir assets;
  TestWorld w{TestWorld::WithBullet()};
  BulletPhysics* physics = &w.bullet();
};

TEST_F(TargetTemplates, BoardRingsFromTheBullOut) {
  Load("targets/board");
  const float d = 0.7071f;  // along the diagonal: a square ring would answer differently
  const AimCase kCases[] = {
      {"bull's-eye", {0, 0}, "board10"},    {"edge of the bull", {0.2f, 0}, "board10"},
      {"blue ring", {0, 0.35f}, "blue"},    {"blue, diagonal", {0.35f * d, 0.35f * d}, "blue"},
      {"ring 4", {-0.62f, 0}, "board4"},    {"ring 4, diagonal", {0.62f * d, -0.62f * d}, "board4"},
      {"outer ring", {0, -0.9f}, "board3"}, {"outer, diagonal", {0.9f * d, 0.9f * d}, "board3"},
      {"beside the board", {1.1f, 0}, ""},  {"past the corner", {0.8f, 0.8f}, ""},
  };
  for (const AimCase& c : kCases) Expect(c);
}

TEST_F(TargetTemplates, HeartCardFromTheCentreOut) {
  Load("targets/heart");
  const AimCase kCases[] = {
      {"centre", {0, 0}, "heart12"},     {"heart 8", {0.3f, 0}, "heart8"},
      {"heart 7", {0, 0.5f}, "heart7"},  {"heart 6", {-0.75f, 0}, "heart6"},
      {"heart 5", {0, -1.0f}, "heart5"}, {"outside the diamond", {0.7f, 0.7f}, ""},
  };
  for (const AimCase& c : kCases) Expect(c);
}

TEST_F(TargetTemplates, DummyZones) {
  Load("targets/dummy");
  const AimCase kCases[] = {
      {"spot on the face", {0, 0.85f}, "head12"}, {"side of the head", {0.18f, 0.85f}, "head2"},
      {"heart", {0.12f, 0.2f}, "heart7"},         {"torso", {-0.25f, -0.3f}, "head1"},
      {"beside the dummy", {0.6f, 0}, ""},
  };
  for (const AimCase& c : kCases) Expect(c);
}

}  // namespace
}  // namespace pf::test
