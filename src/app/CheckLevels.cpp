/*
 * Loads the level scenes into an engine without a window, prints one line for each level checked
 * and turns the number of unwinnable ones into the exit code.
 */
#include "app/CheckLevels.h"

#include <iostream>
#include <memory>

#include "app/EngineSetup.h"
#include "app/LevelDesignCheck.h"
#include "platform/Log.h"

namespace pf::app {

int RunCheckLevels(const AppOptions& options) {
  // The check stores level choices in memory; the player's own store stays untouched.
  EngineDef def = HeadlessDef(options.assetDir);
  def.echoLog = options.echoLog;
  Engine engine(std::move(def));
  World& world = engine.world();
  if (!RegisterGameScenes(world, options.assetDir)) return 1;
  int unwinnable = 0;
  for (const level::LevelReach& r : level::CheckLevelScenes(world)) {
    std::cout << level::DescribeReach(r) << "\n";
    // Adds 1 for an unwinnable level, and the loop goes on so that one run lists them all.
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
