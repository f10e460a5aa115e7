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
#include "level/GlideStops.h"
#include "level/boardspawn.h"
#include "level/flymanager.h"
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

// Checks the level-design calculation at three depths: the best-score arithmetic alone, small
// scenes built in code, and the shipped level scenes. The scene tests fill the fixture's fields
// and then call Check, which loads the open-ground scene through Build and returns the result of
// one level. Build reads those fields while the scene loads, so they must be set before Check and
// stay valid until it returns. Bullet physics is used throughout the scene tests, because walls,
// nearer zones and layers decide which zones count.
struct BestCase {
  const char* name;
  std::vector<std::pair<int, int>> zones;  // points, target number
  int bullets;
  bool destroy;
  int best;
};

// With destroy off, the best zone is hit by each bullet: 3 bullets at 10 points give 30. With it
// on, a target pays once, through its best zone: targets worth 10, 9 and 4 give 23 for 3 bullets,
// and the 3-point zone of the first target adds nothing.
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
  // Serves as both the object's name and its tag. The number at its end is what the expected
  // scores below count, as 10 for board10.
  std::string tag;
  Vec3 position;
  // Targets are created up to this number, so a zone with target 2 also brings Target0 and Target1
  // into being if they are not there yet.
  int target = 0;  // zones with one target number share a parent
  int layer = 0;
};

// An open-ground level scene without a level manager: the player looks along +z from the origin,
// and group `group` of "Levels" holds the zones; a wall may stand in front of them.
class LevelDesignScene : public ::testing::Test {
 protected:
  void SetUp() override {
    // The static instance outlives a scene, so a manager left by an earlier test must not be found
    // here.
    gameplaymanager::instance = {};
    w->SetPreferences(std::make_unique<MemoryPreferences>());
    // The scene is registered as a callback, so Build runs when the scene is loaded and sees the
    // field values of that moment.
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
    // All 40 groups exist even though one is filled, because the check reports on 40 levels.
    // Without levels the parent stays empty.
    for (int g = 0; g < (withLevels_ ? 40 : 0); ++g) {
      ObjectHandle group = scene::CreateObject("Level" + std::to_string(g + 1), levels);
      // Runs before the skip below, so the filled group starts inactive like the rest.
      group->SetActive(false);
      if (g != group_) continue;
      std::vector<ObjectHandle> targets;
      std::vector<ObjectHandle> parents;  // what holds each target's zones
      for (const ZoneSpec& z : zones_) {
        while (static_cast<int>(targets.size()) <= z.target) {
          ObjectHandle t = scene::CreateObject("Target" + std::to_string(targets.size()), group);
          targets.push_back(t);
          parents.push_back(t);
          // The creation order matters: Base becomes child 0 of the stand and Face child 1, so
          // Face is child 1 of child 0 of the target, the place the level 13 continue shows again.
          if (shape_ == Shape::kNested) {  // target / Stand / [Base, Face] / zones
            ObjectHandle stand = scene::CreateObject("Stand", t);
            scene::CreateObject("Base", stand);
            parents.back() = scene::CreateObject("Face", stand);
          } else if (shape_ == Shape::kWrapped) {
            parents.back() = scene::CreateObject("Inner", t);
          }
        }
        ObjectHandle zone = scene::CreateObject(z.tag, parents[static_cast<size_t>(z.target)]);
        zone->SetTag(z.tag);
        zone->SetLayer(z.layer);
        // Set after parenting and in world space, so the same coordinates hold for each of the
        // three shapes.
        zone->SetPosition(z.position);
        zone->AddComponent<SphereCollider>();
        zone->AddComponent<Hit_Normal>();
      }
      // Called last, when the targets already hold their zones, so a test can put a mover on a
      // target or a spawner in the group.
      if (addToGroup_) addToGroup_(group, targets);
    }
    if (wallZ_ > 0) {
      ObjectHandle wall = scene::CreateObject("Wall");
      wall->SetPosition({0, 0, wallZ_});
      // The box is 1 thick, so a wall at 80 fills z from 79.5 to 80.5; 40 by 40 across covers the
      // line of fire to zones near the middle.
      wall->AddComponent<BoxCollider>()->size = {40, 40, 1};
    }
    return true;
  }

  // Takes the level number counted from 1, while group_ counts from 0: level 9 needs group_ 8. The
  // bounds-checked at matters because a failed EXPECT does not stop the function.
  level::LevelReach Check(int levelNo) {
    const std::vector<level::LevelReach> reaches =
        level::CheckLevelScene(w.world(), scenes::kOpenGroundLevel);
    EXPECT_EQ(reaches.size(), 40u);
    return reaches.at(static_cast<size_t>(levelNo - 1));
  }

  // A zone object under a holder outside the levels, as a template a spawner copies.
  ObjectHandle ZoneTemplate(const std::string& tag) {
    ObjectHandle holder = scene::CreateObject("[holder]");
    // The inactive holder keeps the template itself out of play, so it can't be counted as a zone
    // standing at the origin.
    holder->SetActive(false);
    ObjectHandle root = scene::CreateObject("Copy", holder);
    ObjectHandle zone = scene::CreateObject(tag, root);
    zone->SetTag(tag);
    zone->AddComponent<SphereCollider>();
    zone->AddComponent<Hit_Normal>();
    // The root is returned and not the zone, so a copy has the zone as its child.
    return root;
  }
  std::vector<ObjectHandle> Spots(ObjectHandle group, const std::vector<Vec3>& at) {
    std::vector<ObjectHandle> out;
    for (Vec3 p : at) {
      out.push_back(scene::CreateObject("Spot", group));
      out.back()->SetPosition(p);
    }
    return out;
  }

  enum class Shape { kFlat, kNested, kWrapped };

  TestWorld w{TestWorld::WithBullet()};
  // Members are initialised in the order they are declared, so this must stay below w.
  BulletPhysics* physics = &w.bullet();
  Shape shape_ = Shape::kFlat;
  // Left empty, it adds nothing to the group.
  std::function<void(ObjectHandle group, const std::vector<ObjectHandle>& targets)> addToGroup_;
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

// Level 1 keeps its boards, so the best is three times the best zone that can be reached. With
// board3 at 100 in front of board10 at 120, only board3 counts and the best is 9, below the 15
// needed.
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
    // The count is checked beside the score, since a zone that is wrongly let in but worth less
    // would leave the best unchanged.
    EXPECT_EQ(r.scoringZones, c.scoringZones) << c.name;
    EXPECT_EQ(r.best, c.best) << c.name;
    EXPECT_EQ(r.winnable(), c.best >= 15) << c.name;
  }
}

TEST_F(LevelDesignScene, VanishingBoardsScoreOncePerTarget) {
  // Open-ground level 9 hides hit boards: 3 bullets for 25 points.
  group_ = 8;
  // Three targets for three bullets: 10 + 8 + 4 = 22, which is 3 short of 25.
  zones_ = {{"board10", {0, 0, 100}, 0}, {"heart8", {5, 0, 100}, 1}, {"board4", {-5, 0, 100}, 2}};
  level::LevelReach r = Check(9);
  EXPECT_TRUE(r.destroy);
  EXPECT_EQ(r.best, 22);
  EXPECT_FALSE(r.winnable());
  EXPECT_NE(level::DescribeReach(r).find("moving targets level 9: best 22 for target 25"),
            std::string::npos)
      << level::DescribeReach(r);
  EXPECT_NE(level::DescribeReach(r).find("cannot be won"), std::string::npos);

  // A fourth target replaces the weakest one in the best choice: 10 + 10 + 8 = 28 with the same
  // three bullets.
  zones_.push_back({"board10", {10, 0, 100}, 3});
  r = Check(9);
  EXPECT_EQ(r.best, 28);
  EXPECT_TRUE(r.winnable());
}

TEST_F(LevelDesignScene, AMissingGroupIsAProblemNamingTheLevel) {
  withLevels_ = false;
  // Check still expects 40 results here, so a missing group must be reported level by level and
  // not shorten the list.
  const level::LevelReach r = Check(3);
  EXPECT_FALSE(r.winnable());
  EXPECT_NE(r.problem, "");
  // Searching backwards from position 0 can only match at the start, so this tests the prefix.
  EXPECT_EQ(level::DescribeReach(r).rfind("moving targets level 3: ", 0), 0u)
      << level::DescribeReach(r);
}

TEST_F(LevelDesignScene, AGroupTheContinueCannotRestoreIsRefused) {
  struct Row {
    const char* name;
    int level;
    Shape shape;
    bool refused;
  };
  // Levels 9 and 13 hide hit boards; the continue shows each target again, or in level 13 child 1
  // of child 0 of each target.
  const Row rows[] = {
      {"level 13 with the zones under the target", 13, Shape::kFlat, true},
      {"level 13 with the zones under the stand's face", 13, Shape::kNested, false},
      {"level 9 with the zones under the target", 9, Shape::kFlat, false},
      {"level 9 with the zones inside a wrapper", 9, Shape::kWrapped, true},
      {"level 10 keeps its boards, any shape", 10, Shape::kWrapped, false},
  };
  for (const Row& r : rows) {
    group_ = r.level - 1;
    shape_ = r.shape;
    // Three targets of 10 points give 30 for three bullets, enough that winnable depends on the
    // refusal alone.
    zones_ = {
        {"board10", {0, 0, 100}, 0}, {"board10", {6, 0, 100}, 1}, {"board10", {-6, 0, 100}, 2}};
    const level::LevelReach reach = Check(r.level);
    EXPECT_EQ(!reach.problem.empty(), r.refused) << r.name << ": " << reach.problem;
    EXPECT_EQ(reach.winnable(), !r.refused) << r.name;
    if (r.refused) {
      EXPECT_NE(reach.problem.find("which the continue does not show again"), std::string::npos)
          << reach.problem;
    }
  }
  group_ = 12;
  shape_ = Shape::kFlat;
  // The whole message is pinned here. Each of the three targets has the same problem, and the
  // first is the one named.
  EXPECT_EQ(Check(13).problem,
            "a hit on Target0/board10 hides Target0, which the continue does not show again (it "
            "shows child 1 of child 0 of each target)");
}

TEST_F(LevelDesignScene, AMovingZoneCountsWhereItsWayCrossesTheView) {
  // Level 1: 3 bullets for 15. The zone starts 68 degrees to the side, beyond the view's turn; its
  // target glides 250 units left, which brings it in front of the shooter.
  zones_ = {{"board10", {250, 0, 100}, 0}};
  addToGroup_ = [](ObjectHandle, const std::vector<ObjectHandle>& targets) {
    // The four stops share one offset, so the zone's whole way is a single glide from x 250 to x
    // 0. At the end it stands straight ahead at 100, where three bullets make 30.
    auto* glide = targets[0]->AddComponent<glidemovment>();
    glide->startposition = -250;
    glide->middleposition1 = -250;
    glide->endposition = -250;
    glide->middleposition2 = -250;
    glide->timevalue = 2;
  };
  level::LevelReach r = Check(1);
  EXPECT_EQ(r.scoringZones, 1);
  EXPECT_EQ(r.moving, 1);
  EXPECT_EQ(r.best, 30);
  EXPECT_NE(level::DescribeReach(r).find("1 of them moving"), std::string::npos);
  // The same zone without the glide scores nothing, which shows that the 30 above came from the
  // movement.
  addToGroup_ = {};
  r = Check(1);
  EXPECT_EQ(r.scoringZones, 0);
  EXPECT_FALSE(r.winnable());

  // The other way round: a zone in front that glides out of the view's turn is refused.
  zones_ = {{"board10", {0, 0, 100}, 0}};
  addToGroup_ = [](ObjectHandle, const std::vector<ObjectHandle>& targets) {
    // Now x runs from 0 to 250. The zone could be hit at its start, yet the level is refused,
    // because the player may fire when it is out of reach.
    auto* glide = targets[0]->AddComponent<glidemovment>();
    glide->startposition = 250;
    glide->middleposition1 = 250;
    glide->endposition = 250;
    glide->middleposition2 = 250;
    glide->timevalue = 2;
  };
  r = Check(1);
  EXPECT_NE(r.problem.find("Target0/board10 leaves the view's turn on its way"), std::string::npos)
      << r.problem;
  EXPECT_FALSE(r.winnable());
}

// Where a copy appears is not the player's choice, so the worst spot sets the points for each
// bullet. Two good spots for board10 give 10 a shot and 30 in all; one spot that can't score
// brings both down to 0.
TEST_F(LevelDesignScene, SpawnersCountTheirWorstSpotForEveryBullet) {
  struct Row {
    const char* name;
    bool balloons;
    std::vector<Vec3> spots;
    int perShot;
  };
  const Row rows[] = {
      {"boards at two far spots", false, {{0, 0, 100}, {8, 0, 120}}, 10},
      {"a spot inside the sweep at the shot", false, {{0, 0, 100}, {0, 0, 40}}, 0},
      {"balloons within the flight before they pop", true, {{0, 0, 70}, {5, 0, 66}}, 12},
      {"a balloon too far to meet before it pops", true, {{0, 0, 70}, {0, 0, 100}}, 0},
  };
  for (const Row& r : rows) {
    // With no fixed zones the whole score has to come from the spawner.
    zones_.clear();
    // Captures the row by reference, so Check must run within the same pass of the loop.
    addToGroup_ = [&](ObjectHandle group, const std::vector<ObjectHandle>&) {
      ObjectHandle spawner = scene::CreateObject("Spawner", group);
      if (r.balloons) {
        auto* s = spawner->AddComponent<flymanager>();
        s->spawnpoints = Spots(group, r.spots);
        // The template's 12 points make 36 over three bullets when both spots are within reach, as
        // at 70 and 66.
        s->bottles = {ZoneTemplate("head12")};
      } else {
        auto* s = spawner->AddComponent<boardspawn>();
        s->positions = Spots(group, r.spots);
        s->boardindex = {1};
        s->board = ZoneTemplate("board10");
      }
    };
    const level::LevelReach reach = Check(1);
    EXPECT_EQ(reach.spawners, 1) << r.name;
    EXPECT_EQ(reach.spawnedPerShot, r.perShot) << r.name;
    EXPECT_EQ(reach.best, 3 * r.perShot) << r.name;
  }
}

// Guards the shipped scene files themselves: a moved board or wall that makes a level impossible
// fails here, with the level described in the message.
TEST(LevelDesignShipped, EveryLevelOfEveryLevelSceneCanBeWon) {
  TestWorld w{TestWorld::WithBullet()};
  RegisterSceneFiles(w.world(), PF_ASSET_DIR);
  const std::vector<level::LevelReach> reaches = level::CheckLevelScenes(w.world());
  // A short list would let the loop below pass without having looked at each level, so the count
  // is a hard stop.
  ASSERT_EQ(reaches.size(), scenes::kLevelScenes.size() * 40);
  for (const level::LevelReach& r : reaches) EXPECT_TRUE(r.winnable()) << level::DescribeReach(r);
  // The time scale is static and outlives this world, so it is put back to normal for the tests
  // that follow.
  Time::SetTimeScale(1.0f);
}

}  // namespace
}  // namespace pf::test
