// The level-design check: the best score of a set of zones, the zones a shot can and cannot score
// in a small level scene, and every level of the shipped level scenes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "app/LevelDesignCheck.h"
#include "core/Scenes.h"
#include "engine/backends/bullet/BulletPhysics.h"
#include "engine/backends/null/MemoryPreferences.h"
#include "engine/scenefile/SceneLoader.h"
#include "level/gameplaymanager.h"
#include "platform/Camera.h"
#include "platform/ComponentRegistry.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "weapon/FPSController.h"
#include "weapon/Hit_Normal.h"

namespace pf::test {
namespace {

using level::BestScore;
using level::ScoringZone;

struct BestCase {
  const char* name;
  std::vector<std::pair<int, int>> zones;  // points, target number
  int bullets;
  bool destroy;
  int best;
};

TEST(LevelDesignBestScore, Table) {
  // Target numbers become distinct handles; zones of one target share one.
  const BestCase kCases[] = {
      {"no zones", {}, 3, false, 0},
      {"no bullets", {{10, 1}}, 0, false, 0},
      {"every bullet takes the best zone", {{3, 1}, {10, 1}, {4, 2}}, 3, false, 30},
      {"each target once when boards vanish", {{3, 1}, {10, 1}, {9, 2}, {4, 3}}, 3, true, 23},
      {"fewer targets than bullets", {{10, 1}, {12, 2}}, 4, true, 22},
      {"only the best targets count", {{5, 1}, {12, 2}, {10, 3}, {8, 4}}, 2, true, 22},
  };
  for (const BestCase& c : kCases) {
    std::vector<ScoringZone> zones;
    for (auto [points, target] : c.zones)
      zones.push_back({points, ObjectHandle(static_cast<uint32_t>(target), 1)});
    EXPECT_EQ(BestScore(zones, c.bullets, c.destroy), c.best) << c.name;
  }
}

// A zone of a small level scene: where it stands from the firing position and what it is.
struct ZoneSpec {
  std::string tag;
  Vec3 position;
  int target = 0;  // zones with one target number share a parent
  int layer = 0;
};

// An open-ground level scene without a level manager: the player looks along +z from the origin,
// and group `group` of "Levels" holds the zones; a wall may stand in front of them.
class LevelDesignScene : public ::testing::Test {
 protected:
  void SetUp() override {
    gameplaymanager::instance = {};
    w->SetPreferences(std::make_unique<MemoryPreferences>());
    w->AddScene({scenes::kOpenGroundLevel, std::string(scenes::kOpenGroundLevelName),
                 [this] { return Build(); }});
  }

  bool Build() {
    ObjectHandle player = scene::CreateObject("Player");
    player->SetTag("Player");
    player->AddComponent<CharacterController>();
    ObjectHandle eye = scene::CreateObject("Eye", player);
    Camera* view = eye->AddComponent<Camera>();
    player->AddComponent<FPSController>()->FPSCamera = Ref<Camera>::From(view);
    // Part of the rig in the line of fire: it turns with the aim, so it never blocks.
    ObjectHandle knob = scene::CreateObject("Knob", eye);
    knob->SetLocalPosition({0, 0, 1});
    knob->AddComponent<BoxCollider>();

    ObjectHandle levels = scene::CreateObject("Levels");
    for (int g = 0; g < (withLevels_ ? 40 : 0); ++g) {
      ObjectHandle group = scene::CreateObject("Level" + std::to_string(g + 1), levels);
      group->SetActive(false);
      if (g != group_) continue;
      std::vector<ObjectHandle> targets;
      for (const ZoneSpec& z : zones_) {
        while (static_cast<int>(targets.size()) <= z.target)
          targets.push_back(scene::CreateObject("Target" + std::to_string(targets.size()), group));
        ObjectHandle zone = scene::CreateObject(z.tag, targets[static_cast<size_t>(z.target)]);
        zone->SetTag(z.tag);
        zone->SetLayer(z.layer);
        zone->SetPosition(z.position);
        zone->AddComponent<SphereCollider>();
        zone->AddComponent<Hit_Normal>();
      }
    }
    if (wallZ_ > 0) {
      ObjectHandle wall = scene::CreateObject("Wall");
      wall->SetPosition({0, 0, wallZ_});
      wall->AddComponent<BoxCollider>()->size = {40, 40, 1};
    }
    return true;
  }

  level::LevelReach Check(int levelNo) {
    const std::vector<level::LevelReach> reaches =
        level::CheckLevelScene(w.world(), scenes::kOpenGroundLevel);
    EXPECT_EQ(reaches.size(), 40u);
    return reaches.at(static_cast<size_t>(levelNo - 1));
  }

  TestWorld w{TestWorld::WithBullet()};
  BulletPhysics* physics = &w.bullet();
  std::vector<ZoneSpec> zones_;
  int group_ = 0;
  float wallZ_ = 0;
  bool withLevels_ = true;
};

struct ReachCase {
  const char* name;
  std::vector<ZoneSpec> zones;
  float wallZ;
  int scoringZones;
  int best;  // open-ground level 1: 3 bullets, target 15
};

TEST_F(LevelDesignScene, ZonesThatCanAndCannotScore) {
  const ReachCase kCases[] = {
      {"a far zone scores every bullet", {{"board10", {0, 0, 100}}}, 0, 1, 30},
      {"inside the sweep at the shot", {{"board10", {0, 0, 50}}}, 0, 0, 0},
      {"behind a wall", {{"board10", {0, 0, 100}}}, 80, 0, 0},
      {"a wall behind the zone does not matter", {{"board10", {0, 0, 100}}}, 150, 1, 30},
      {"hidden behind a nearer zone", {{"board10", {0, 0, 120}}, {"board3", {0, 0, 100}}}, 0, 1, 9},
      {"tags are exact", {{"Board10", {0, 0, 100}}, {"board4", {5, 0, 100}}}, 0, 1, 12},
      {"behind the player", {{"board10", {0, 0, -100}}}, 0, 0, 0},
      {"too far to the side to turn to", {{"board10", {100, 0, 20}}}, 0, 0, 0},
      {"on a layer the bullet's sweep leaves out", {{"board10", {0, 0, 100}, 0, 2}}, 0, 0, 0},
  };
  for (const ReachCase& c : kCases) {
    zones_ = c.zones;
    wallZ_ = c.wallZ;
    const level::LevelReach r = Check(1);
    EXPECT_EQ(r.problem, "") << c.name;
    EXPECT_EQ(r.scoringZones, c.scoringZones) << c.name;
    EXPECT_EQ(r.best, c.best) << c.name;
    EXPECT_EQ(r.winnable(), c.best >= 15) << c.name;
  }
}

TEST_F(LevelDesignScene, VanishingBoardsScoreOncePerTarget) {
  // Open-ground level 9 hides hit boards: 3 bullets for 25 points.
  group_ = 8;
  zones_ = {{"board10", {0, 0, 100}, 0}, {"heart8", {5, 0, 100}, 1}, {"board4", {-5, 0, 100}, 2}};
  level::LevelReach r = Check(9);
  EXPECT_TRUE(r.destroy);
  EXPECT_EQ(r.best, 22);
  EXPECT_FALSE(r.winnable());
  EXPECT_NE(level::DescribeReach(r).find("moving targets level 9: best 22 for target 25"),
            std::string::npos)
      << level::DescribeReach(r);
  EXPECT_NE(level::DescribeReach(r).find("cannot be won"), std::string::npos);

  zones_.push_back({"board10", {10, 0, 100}, 3});
  r = Check(9);
  EXPECT_EQ(r.best, 28);
  EXPECT_TRUE(r.winnable());
}

TEST_F(LevelDesignScene, AMissingGroupIsAProblemNamingTheLevel) {
  withLevels_ = false;
  const level::LevelReach r = Check(3);
  EXPECT_FALSE(r.winnable());
  EXPECT_NE(r.problem, "");
  EXPECT_EQ(level::DescribeReach(r).rfind("moving targets level 3: ", 0), 0u)
      << level::DescribeReach(r);
}

TEST(LevelDesignShipped, EveryLevelOfEveryLevelSceneCanBeWon) {
  TestWorld w{TestWorld::WithBullet()};
  RegisterSceneFiles(w.world(), PF_ASSET_DIR);
  const std::vector<level::LevelReach> reaches = level::CheckLevelScenes(w.world());
  ASSERT_EQ(reaches.size(), scenes::kLevelScenes.size() * 40);
  for (const level::LevelReach& r : reaches) EXPECT_TRUE(r.winnable()) << level::DescribeReach(r);
  Time::SetTimeScale(1.0f);
}

}  // namespace
}  // namespace pf::test
