// The scene files the game ships: valid, and each loads under the build index and name the game
// uses.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/scenefile/SceneLoader.h"
#include "platform/ComponentRegistry.h"

namespace pf::test {
namespace {

TEST(ShippedAssets, AreValid) {
  TestWorld w;
  EXPECT_EQ(ValidateAssets(PF_ASSET_DIR), std::vector<std::string>{});
}

TEST(ShippedAssets, EveryBuildIndexLoads) {
  TestWorld w;
  RegisterSceneFiles(w.world(), PF_ASSET_DIR);
  const std::pair<int, const char*> kScenes[] = {
      {0, "MainMenu"},    {1, "OpenGroundLevels"}, {2, "moving targets"}, {3, "CityLevels"},
      {4, "CityTargets"}, {5, "CityNight"},        {7, "ColorTest"}};
  for (const auto& [index, name] : kScenes) {
    ASSERT_TRUE(w->LoadNow(index)) << index;
    EXPECT_EQ(w->activeSceneName(), name);
    EXPECT_GT(w->objectCount(), 0u);
    w.Frames(2);
  }
  EXPECT_EQ(w->scenes().size(), std::size(kScenes));
}

}  // namespace
}  // namespace pf::test
