// Where the player stands in the night city: the firing position of each level.
#include <array>
#include <string>

#include "core/PrefKeys.h"
#include "core/Scenes.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "weapon/FPSController.h"

namespace pf {

namespace {

constexpr int kPlacedFromLevel = 15;

// kTurnedRight adds to the rotation the object has now, while kStartMinus90 is computed from
// startAngles, so only the first turns the player further when applied twice.
enum class Facing { kUnchanged, kTurnedRight, kStartMinus90 };

// Slots past count are zero-filled and level 0 is a real entry, so a search must stop at count.
struct FiringPosition {
  std::array<int, 8> levels;  // the first `count` entries
  int count;
  Vec3 position;
  Facing facing;
};

constexpr std::array<FiringPosition, 6> kFiringPositions{{
    {{0, 29, 30, 34, 39}, 5, {-1011, 4.1f, 388}, Facing::kUnchanged},
    {{15, 16, 17, 19, 21, 23, 33, 37}, 8, {-1353.2f, 4.1f, 1655.8f}, Facing::kTurnedRight},
    {{25, 26, 28, 31, 36, 40}, 6, {-840, 89, 1263}, Facing::kStartMinus90},
    {{20, 24, 27, 32, 35, 38}, 6, {-1015, 12, 1231}, Facing::kStartMinus90},
    {{18}, 1, {-1044, 10, 1850}, Facing::kStartMinus90},
    {{22}, 1, {-1044, 10, 1824.58f}, Facing::kStartMinus90},
}};

const FiringPosition* FiringPositionOf(int level) {
  for (const FiringPosition& p : kFiringPositions)
    for (int i = 0; i < p.count; ++i)
      if (p.levels[static_cast<size_t>(i)] == level) return &p;
  return nullptr;
}

}  // namespace

// startAngles must be read before any placement, because kStartMinus90 builds on it. Every
// night-city level first gets the level 0 position, whose entry keeps the facing; a level from 15
// up then moves on, so level 20 ends at (-1015, 12, 1231) with its starting yaw less 90.
void FPSController::Awake() {
  const int level = prefs::GetInt(prefs::kCurrentLevelCity);
  startAngles = object().eulerAngles();
  log::Info("**********" + std::to_string(level));
  if (scene::ActiveSceneName() != scenes::kCityNightLevelName) return;
  setPlayerPosition(0);
  if (level >= kPlacedFromLevel) {
    log::Info("--------Current level >=15" + std::to_string(level));
    setPlayerPosition(level);
  }
}

void FPSController::setPlayerPosition(int level) {
  const FiringPosition* p = FiringPositionOf(level);
  // A level missing from the table, such as 41, leaves the player where it is.
  if (!p) return;
  GameObject& self = object();
  self.SetPosition(p->position);
  switch (p->facing) {
    case Facing::kUnchanged:
      break;
    case Facing::kTurnedRight:
      self.Rotate({0, 90, 0});
      break;
    case Facing::kStartMinus90:
      self.SetLocalEulerAngles({startAngles.x, startAngles.y - 90, startAngles.z});
      break;
  }
}

}  // namespace pf
