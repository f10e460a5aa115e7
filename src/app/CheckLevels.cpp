#include "app/CheckLevels.h"

#include <iostream>
#include <memory>

#include "engine/ComponentRegistry.h"
#include "engine/MemoryPreferences.h"
#include "engine/World.h"
#include "engine/backends/bullet/BulletPhysics.h"
#include "engine/scenefile/SceneLoader.h"
#include "level/LevelDesignCheck.h"
#include "platform/Log.h"

namespace pf::app {

int RunCheckLevels(const AppOptions& options) {
  log::SetEcho(options.echoLog);
  World world;
  auto physics = CreateBulletPhysics(world);
  // The check stores level choices; the player's own store stays untouched.
  world.SetPreferences(std::make_unique<MemoryPreferences>());
  RegisterAllComponents();
  if (RegisterSceneFiles(world, options.assetDir) == 0) {
    std::cerr << "pinecrest: no scene files in " << options.assetDir << "/scenes\n";
    return 1;
  }
  int unwinnable = 0;
  for (const level::LevelReach& r : level::CheckLevelScenes(world)) {
    std::cout << level::DescribeReach(r) << "\n";
    unwinnable += !r.winnable();
  }
  if (unwinnable > 0) {
    std::cout << unwinnable << " level(s) cannot be won\n";
    return 1;
  }
  std::cout << "Every level can be won\n";
  return 0;
}

}  // namespace pf::app
