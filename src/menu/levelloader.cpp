/*
 * Looks up the stored level number in a fixed table and shows that level's content.
 */
#include "menu/levelloader.h"

#include <array>

#include "core/PrefKeys.h"
#include "core/SceneObjects.h"

namespace pf {
namespace {

struct FixedLevel {
  int target;
  int shoots;
};
constexpr std::array<FixedLevel, 3> kFixedLevels = {{{30, 3}, {45, 5}, {55, 6}}};

}  // namespace

void levelloader::loadlevels() {
  levelindex = prefs::GetInt(prefs::kCurrentLevel);
  if (levelindex < 1 || levelindex > static_cast<int>(kFixedLevels.size())) return;
  // Levels count from 1 and the table from 0: level 2 gives k = 1, hence target 45 and shoots 5.
  const size_t k = static_cast<size_t>(levelindex - 1);
  target = kFixedLevels[k].target;
  shoots = kFixedLevels[k].shoots;
  if (k < levels.size()) objects::SetShown(levels[k], true);
}

}  // namespace pf
