#pragma once
// The fixed table of the 40 levels: per environment the bullets and the target score, where hit
// boards vanish, which levels may offer the rate-us panel, and the milestone analytics events.
// The level manager looks a level up here once per level scene.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "core/PrefKeys.h"

namespace pf::level {

// The environments a column applies to.
enum class Envs : uint8_t { kNone = 0, kOpenGround = 1, kCity = 2, kBoth = 3 };
constexpr bool Includes(Envs set, prefs::Environment env) {
  const auto bit = env == prefs::Environment::kOpenGround ? Envs::kOpenGround : Envs::kCity;
  return (static_cast<uint8_t>(set) & static_cast<uint8_t>(bit)) != 0;
}

struct LevelRow {
  int level;
  int group;  // entry of the level manager's `levels`
  int bulletsOpenGround;
  int targetOpenGround;
  int bulletsCity;
  int targetCity;
  Envs destroyIn;
  bool rate;
  std::string_view eventName;  // empty: no milestone event
  std::string_view eventParam;
  Envs eventIn;
};

inline constexpr int kLevelCount = 40;
std::span<const LevelRow> LevelTable();

// A row resolved for one environment.
struct LevelValues {
  int group;
  int bullets;
  int target;
  bool destroy;
  bool rate;
  std::string_view eventName;  // empty when this environment reports nothing
  std::string_view eventParam;
};
// None for a level outside 1 to 40.
std::optional<LevelValues> LevelFor(int level, prefs::Environment env);

}  // namespace pf::level
