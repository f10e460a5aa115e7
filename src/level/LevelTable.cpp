/*
 * Holds the fixed level rows and resolves one of them for the environment being played. A lookup
 * checks the level number, takes the row by position, then picks the bullets, target, board
 * removal and milestone event that apply to that environment. The rows are compile-time constants,
 * so callers can only read them.
 */
#include "level/LevelTable.h"

#include <array>

namespace pf::level {
namespace {

// Short names keep the table's columns narrow; they fill the destroy column and the last one,
// which limits the event.
constexpr Envs kO = Envs::kOpenGround;
constexpr Envs kC = Envs::kCity;
constexpr Envs kB = Envs::kBoth;
constexpr Envs k_ = Envs::kNone;

// clang-format off
constexpr std::array<LevelRow, kLevelCount> kRows{{
    // level group  bullets,target (open ground)  bullets,target (city)  destroy rate  event
    {1,  0,  3, 15, 3, 15, k_, false, "", "", k_},
    {2,  1,  3, 17, 3, 17, k_, false, "", "", k_},
    {3,  2,  3, 19, 3, 19, k_, false, "", "", k_},
    {4,  3,  3, 20, 3, 20, k_, false, "", "", k_},
    {5,  4,  3, 22, 3, 22, k_, true,  "City_Level5", "City_level_5_reached", kB},
    {6,  5,  3, 20, 3, 20, k_, false, "", "", k_},
    {7,  6,  3, 25, 3, 25, k_, false, "", "", k_},
    {8,  7,  3, 26, 3, 24, k_, false, "", "", k_},
    {9,  8,  3, 25, 3, 24, kO, false, "", "", k_},
    {10, 9,  3, 26, 3, 26, k_, true,  "City_Level10", "City_level_10_reached", kB},
    {11, 10, 4, 28, 4, 35, k_, false, "", "", k_},
    {12, 11, 3, 24, 3, 28, kO, false, "", "", k_},
    {13, 12, 3, 26, 3, 30, kO, false, "", "", k_},
    {14, 13, 4, 32, 4, 38, k_, false, "", "", k_},
    {15, 14, 4, 35, 4, 38, k_, true,  "City_Level15", "City_level_15_reached", kC},
    {16, 15, 4, 36, 4, 36, k_, false, "", "", k_},
    {17, 16, 4, 37, 4, 37, k_, false, "", "", k_},
    {18, 17, 4, 35, 4, 40, k_, false, "", "", k_},
    {19, 18, 4, 38, 4, 40, k_, false, "", "", k_},
    {20, 19, 3, 30, 3, 29, kO, true,  "City_Level20", "City_level_20_reached", kC},
    {21, 20, 3, 27, 3, 30, kO, false, "", "", k_},
    {22, 21, 5, 38, 5, 50, k_, false, "", "", k_},
    {23, 22, 5, 40, 5, 45, k_, false, "", "", k_},
    {24, 23, 4, 40, 4, 40, kO, false, "", "", k_},
    {25, 24, 4, 35, 4, 40, kO, true,  "City_Level25", "City_level_25_reached", kC},
    {26, 25, 6, 54, 6, 60, k_, false, "", "", k_},
    {27, 26, 5, 46, 3, 30, k_, false, "", "", k_},
    {28, 27, 5, 46, 5, 50, k_, false, "", "", k_},
    {29, 28, 5, 44, 5, 52, k_, false, "", "", k_},
    {30, 29, 6, 50, 6, 55, k_, true,  "City_Level30", "City_level_30_reached", kC},
    {31, 30, 3, 27, 3, 28, kB, false, "", "", k_},
    {32, 31, 6, 52, 6, 60, k_, false, "", "", k_},
    {33, 32, 6, 54, 6, 59, k_, false, "", "", k_},
    {34, 33, 7, 56, 4, 38, k_, false, "", "", k_},
    {35, 34, 7, 58, 5, 48, k_, true,  "City_Level35", "City_level_35_reached", kC},
    {36, 35, 4, 39, 3, 30, kO, false, "", "", k_},
    {37, 36, 7, 60, 4, 38, k_, false, "", "", k_},
    {38, 37, 6, 54, 6, 58, k_, false, "", "", k_},
    {39, 38, 7, 68, 4, 40, k_, false, "", "", k_},
    {40, 39, 7, 66, 4, 40, kC, true,  "City_Completed", "City_level_40_reached", kC},
}};
// clang-format on

}  // namespace

// The span views static storage, so it stays valid for the whole run.
std::span<const LevelRow> LevelTable() {
  return kRows;
}

std::optional<LevelValues> LevelFor(int level, prefs::Environment env) {
  // The range check must come before the subtraction below, because level 0 would otherwise become
  // a huge unsigned index.
  if (level < 1 || level > kLevelCount) return std::nullopt;
  // Rows are found by position, not by their level field, so they must stay in level order without
  // gaps: level 27 reads index 26.
  const LevelRow& r = kRows[static_cast<size_t>(level - 1)];
  const bool open = env == prefs::Environment::kOpenGround;
  // Level 27 gives 5 bullets and target 46 on open ground, but 3 bullets and target 30 in the
  // city.
  LevelValues v{r.group,
                open ? r.bulletsOpenGround : r.bulletsCity,
                open ? r.targetOpenGround : r.targetCity,
                Includes(r.destroyIn, env),
                r.rate,
                {},
                {}};
  // Both event texts stay empty unless the row has an event for this environment. Level 15 reports
  // in the city only, while level 5 reports in both.
  if (!r.eventName.empty() && Includes(r.eventIn, env)) {
    v.eventName = r.eventName;
    v.eventParam = r.eventParam;
  }
  return v;
}

}  // namespace pf::level
