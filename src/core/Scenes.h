#pragma once
// The game's scenes by build index, and the names by which the level scenes are recognised.
// Scene files are assets/scenes/<buildIndex>-<slug>.json; a scene's name is the one it declares.
#include <array>
#include <optional>
#include <string_view>

namespace pf::scenes {

inline constexpr int kMainMenu = 0;
inline constexpr int kOpenGroundList = 1;
inline constexpr int kOpenGroundLevel = 2;
inline constexpr int kCityList = 3;
inline constexpr int kCityDayLevel = 4;
inline constexpr int kCityNightLevel = 5;
inline constexpr int kTestScene = 7;

inline constexpr std::string_view kOpenGroundLevelName = "moving targets";
inline constexpr std::string_view kCityDayLevelName = "CityTargets";
inline constexpr std::string_view kCityNightLevelName = "CityNight";

struct LevelScene {
  int buildIndex;
  std::string_view name;
};
inline constexpr std::array<LevelScene, 3> kLevelScenes{{
    {kOpenGroundLevel, kOpenGroundLevelName},
    {kCityDayLevel, kCityDayLevelName},
    {kCityNightLevel, kCityNightLevelName},
}};

// Build index of the level scene with that name; none for any other scene.
constexpr std::optional<int> LevelSceneIndex(std::string_view name) {
  for (const LevelScene& s : kLevelScenes)
    if (s.name == name) return s.buildIndex;
  return std::nullopt;
}

}  // namespace pf::scenes
