#pragma once
// DailyReward: the five-day login reward of the main menu. Offers the day's
// coins when 24 hours or more have passed since the last collection (36 hours
// or more restart the cycle at day 1), pays them on collection and counts the
// balance label up one coin per frame.
//
// Owns: the count-up and auto-close routines. Scene references: the reward
// panel, its labels, the collect button, the day's coin image and its five
// sprites, the menu's and the coin panel's balance labels. Callbacks: Awake
// (daily keys), Start (the check). Invariants: "RewardDayCount" stays in 0..4
// unless edited from outside; a collection writes "Coins", "LastOpenedTime" and
// "RewardDayCount" and saves the store. Put this component on an object that
// stays active while the panel hides, so the count-up can finish.
#include <optional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/UI.h"

namespace pf {

class DailyReward : public Component {
  PF_COMPONENT(DailyReward)
 public:
  ObjectHandle DailyRewardPanel;
  ObjectHandle collectButton;
  Ref<Text> CoinsText;
  Ref<Text> homeCoins;
  Ref<Text> DailyCoinsText;
  Ref<Text> DayText;
  ObjectHandle coinImage;
  std::vector<std::string> coinImageArray;
  Ref<Text> coinShopText;

  static constexpr double kDueHours = 24.0;
  static constexpr double kRestartHours = 36.0;
  static constexpr double kAutoCloseSeconds = 2.0;
  static constexpr int kDays = 5;

  // Coins paid on day count `dayCount` (0..4); none outside the cycle.
  static std::optional<int> RewardFor(int dayCount);
  // Hours from the stored time stamp to now, as local wall-clock times; none
  // when the stored text is not a time stamp.
  static std::optional<double> HoursSinceLastCollection();

  void Awake() override;
  void Start() override;

  void RewardTimeCalculator();
  void DisplayDailyReward();
  void collectCoins();
  void HomeClick();
  Routine increaseCoins(int count);
  Routine closeShopAutomatically();

  int totalCoins() const { return TotalCoins; }
  int dayCount() const { return DayCount; }

  static void Describe(TypeBuilder<DailyReward>& t) {
    t.Field("DailyRewardPanel", &DailyReward::DailyRewardPanel)
        .Field("collectButton", &DailyReward::collectButton)
        .Field("CoinsText", &DailyReward::CoinsText)
        .Field("homeCoins", &DailyReward::homeCoins)
        .Field("DailyCoinsText", &DailyReward::DailyCoinsText)
        .Field("DayText", &DailyReward::DayText)
        .Field("coinImage", &DailyReward::coinImage)
        .Field("coinImageArray", &DailyReward::coinImageArray)
        .Field("coinShopText", &DailyReward::coinShopText)
        .Op("RewardTimeCalculator", &DailyReward::RewardTimeCalculator)
        .Op("DisplayDailyReward", &DailyReward::DisplayDailyReward)
        .Op("collectCoins", &DailyReward::collectCoins)
        .Op("HomeClick", &DailyReward::HomeClick);
  }

 private:
  int TotalCoins = 0;
  int DayCount = 0;
};

}  // namespace pf
