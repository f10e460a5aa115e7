// Scene validation of the spawners and paths: lists they cannot run with and a drone outside the
// city scenes are refused, naming the file, the object and the field.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/scenefile/SceneLoader.h"
#include "scenefile/SceneTestSupport.h"

namespace pf::test {
namespace {

// Unlike a gtest parameter, the name appears only in failure messages, since one test loops over
// all rows.
struct TargetCase {
  const char* name;
  // Goes into the file's "scene" key. The drone rows depend on it: the same component is refused
  // in 'moving targets' and accepted in 'CityNight'.
  const char* scene;
  const char* objects;
  const char* expected;  // the one error, after "assets/"; "" for none
};

// A list left out counts like an empty one: FlyingBoardsWithoutPool has no fields and still gets
// "has 0". Rows fill in what they don't test, so that only one error remains: BottlesWithoutPool
// names a real child, B/T, and fails on bottleIndex alone. The last two rows are the accepted
// neighbours of refused ones, for example a path of two points next to a path of one.
const TargetCase kTargetCases[] = {
    {"EmptyBoardPool", "moving targets",
     R"([{"name": "Spawner", "components": [{"type": "boardspawn", "fields": {"boardindex": []}}]}])",
     "scenes/2-t.json: Spawner: boardspawn.boardindex: needs at least 1 entry, has 0"},
    {"FlyingBoardsWithoutPool", "moving targets",
     R"([{"name": "Spawner", "components": [{"type": "flyingboards"}]}])",
     "scenes/2-t.json: Spawner: flyingboards.boardindex: needs at least 1 entry, has 0"},
    {"BottlesWithoutTemplates", "moving targets",
     R"([{"name": "Bottles", "components": [{"type": "SpawnManager",
          "fields": {"bottleIndex": [1], "bottles": []}}]}])",
     "scenes/2-t.json: Bottles: SpawnManager.bottles: needs at least 1 entry, has 0"},
    {"BottlesWithoutPool", "moving targets",
     R"([{"name": "B", "children": [{"name": "T"}], "components": [{"type": "SpawnManager",
          "fields": {"bottles": ["B/T"]}}]}])",
     "scenes/2-t.json: B: SpawnManager.bottleIndex: needs at least 1 entry, has 0"},
    {"BalloonsWithoutTemplates", "moving targets",
     R"([{"name": "Balloons", "components": [{"type": "LevelShift"}]}])",
     "scenes/2-t.json: Balloons: LevelShift.bottles: needs at least 1 entry, has 0"},
    {"PathOfOnePoint", "moving targets",
     R"([{"name": "Walker", "children": [{"name": "A"}], "components": [{"type": "pathmove",
          "fields": {"path": ["Walker/A"]}}]}])",
     "scenes/2-t.json: Walker: pathmove.path: needs at least 2 entries, has 1"},
    {"LoopWithoutPath", "CityNight",
     R"([{"name": "Drone", "components": [{"type": "pathmoveloop"}]}])",
     "scenes/2-t.json: Drone: pathmoveloop.path: needs at least 2 entries, has 0"},
    {"DroneInOpenGround", "moving targets",
     R"([{"name": "Sky", "children": [{"name": "Drone", "components": [{"type": "DroneChecker"}]}]}])",
     "scenes/2-t.json: Sky/Drone: DroneChecker: runs only in the scenes 'CityTargets', "
     "'CityNight', not in 'moving targets'"},
    {"DroneAtNight", "CityNight",
     R"([{"name": "Drone", "components": [{"type": "DroneChecker"}]}])", ""},
    {"PathOfTwoPoints", "moving targets",
     R"([{"name": "W", "children": [{"name": "A"}, {"name": "B"}], "components": [{"type": "pathmove",
          "fields": {"path": ["W/A", "W/B"]}}]}])",
     ""},
};

TEST(TargetValidation, RefusesWhatCannotRun) {
  TestWorld w;  // the game's classes
  for (const TargetCase& c : kTargetCases) {
    // A new folder for each row, while the world is shared: the rows are only validated, not
    // built.
    TestAssets assets;
    const std::string file =
        assets.Scene("2-t.json", std::string(R"({"scene": ")") + c.scene +
                                     R"(", "buildIndex": 2, "objects": )" + c.objects + "}");
    const std::vector<std::string> errors = ValidateSceneFile(assets.dir(), file);
    // True for the empty string, which marks a row that has to pass. The continue skips the checks
    // below, which read errors[0].
    if (*c.expected == 0) {
      EXPECT_TRUE(errors.empty()) << c.name << ": " << (errors.empty() ? "" : errors[0]);
      continue;
    }
    // A failure here ends the whole test, so later rows don't run. The message checks for an empty
    // list first, because a missing error is one of the ways to get here.
    ASSERT_EQ(errors.size(), 1u) << c.name << ": " << (errors.empty() ? "none" : errors[0]);
    EXPECT_EQ(errors[0], "assets/" + std::string(c.expected)) << c.name;
  }
}

// Whether a drone may be used depends on the scene, so drone.json can't be judged alone. The error
// therefore names the scene file, unlike an unknown field in a template, which is reported under
// the template's file.
TEST(TargetValidation, ATemplateDroneIsNamedInTheSceneThatPlacesIt) {
  TestWorld w;  // the game's classes
  TestAssets assets;
  assets.Template("drone", R"({"name": "Drone", "components": [{"type": "DroneChecker"}]})");
  // The placement renames the object, so the message has to say D and not Drone, the name inside
  // the template.
  const std::string file = assets.Scene(
      "2-t.json",
      R"({"scene": "moving targets", "buildIndex": 2, "objects": [{"name": "D", "template": "drone"}]})");
  const std::vector<std::string> errors = ValidateSceneFile(assets.dir(), file);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0],
            "assets/scenes/2-t.json: D: DroneChecker: runs only in the scenes 'CityTargets', "
            "'CityNight', not in 'moving targets'");
}

}  // namespace
}  // namespace pf::test
