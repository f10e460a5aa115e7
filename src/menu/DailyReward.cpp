#include "menu/DailyReward.h"

#include <algorithm>
#include <string>

#include "core/PrefKeys.h"
#include "core/SceneObjects.h"
#include "core/TimeStamp.h"
#include "platform/Log.h"

namespace pf {
namespace {

constexpr double kTicksPerHour = 3600.0 * static_cast<double>(timestamp::kTicksPerSecond);

// Ticks of the local wall-clock time of an instant, so two stamps subtract the
// way the player's clock reads them.
double LocalTicks(timestamp::UtcTicks utc) {
  const timestamp::LocalDateTime local = timestamp::ToLocal(utc);
  return static_cast<double>(utc) + static_cast<double>(local.utcOffsetSeconds) *
                                        static_cast<double>(timestamp::kTicksPerSecond);
}

// "One day ago" as the player's clock reads it. Across a change of the clock (daylight saving) a
// day of UTC is 23 or 25 hours on the clock, and 23 would hide the first day's reward on a fresh
// install; the earlier of the two instants is always at least a clock day back.
timestamp::UtcTicks OneDayBefore(timestamp::UtcTicks now) {
  const timestamp::UtcTicks utcDayBefore = now - timestamp::kTicksPerDay;
  const int64_t clockChangeSeconds =
      timestamp::ToLocal(now).utcOffsetSeconds - timestamp::ToLocal(utcDayBefore).utcOffsetSeconds;
  return std::min(utcDayBefore, utcDayBefore + clockChangeSeconds * timestamp::kTicksPerSecond);
}

}  // namespace

std::optional<int> DailyReward::RewardFor(int dayCount) {
  if (dayCount < 0 || dayCount >= kDays) return std::nullopt;
  return 20 * (dayCount + 1);
}

std::optional<double> DailyReward::HoursSinceLastCollection() {
  std::optional<timestamp::UtcTicks> last =
      timestamp::DecodeText(prefs::GetText(prefs::kLastOpenedTime));
  if (!last) return std::nullopt;
  return (LocalTicks(timestamp::UtcNow()) - LocalTicks(*last)) / kTicksPerHour;
}

void DailyReward::Awake() {
  if (!prefs::HasKey(prefs::kLastOpenedTime)) {
    // A fresh install is one day past its "last" collection, so day 1 is
    // offered at once.
    prefs::SetText(prefs::kLastOpenedTime,
                   timestamp::EncodeText(OneDayBefore(timestamp::UtcNow())));
    prefs::Save();
  }
  prefs::WriteDefault(prefs::kRewardDayCount);
}

void DailyReward::Start() {
  TotalCoins = prefs::GetInt(prefs::kCoins);
  objects::SetLabel(CoinsText, std::to_string(TotalCoins));
  DayCount = prefs::GetInt(prefs::kRewardDayCount);
  RewardTimeCalculator();
}

void DailyReward::RewardTimeCalculator() {
  std::optional<double> hours = HoursSinceLastCollection();
  if (!hours) {
    log::Error("DailyReward: LastOpenedTime is not a time stamp");
    return;
  }
  if (*hours < kDueHours) return;
  if (*hours >= kRestartHours) {
    prefs::SetInt(prefs::kRewardDayCount, 0);
    DayCount = 0;
  }
  DisplayDailyReward();
}

void DailyReward::DisplayDailyReward() {
  if (std::optional<int> amount = RewardFor(DayCount)) {
    objects::SetLabel(DayText, "Day " + std::to_string(DayCount + 1));
    std::string coins = "+";  // appended: g++ 12 warns falsely (-Wrestrict) on "+" + string at -O3
    coins.append(std::to_string(*amount));
    objects::SetLabel(DailyCoinsText, coins);
    const size_t sprite = static_cast<size_t>(DayCount);
    if (GameObject* o = coinImage.get(); o && sprite < coinImageArray.size()) {
      if (Image* image = o->GetComponent<Image>()) image->sprite = coinImageArray[sprite];
    }
  }
  objects::SetShown(DailyRewardPanel, true);
}

void DailyReward::collectCoins() {
  const std::optional<int> amount = RewardFor(DayCount);
  // Started before the balance is written, so it counts up from the balance
  // before the reward.
  if (amount) StartRoutine(increaseCoins(*amount));
  TotalCoins += amount.value_or(0);
  prefs::SetInt(prefs::kCoins, TotalCoins);
  prefs::Save();
  objects::SetLabel(homeCoins, std::to_string(TotalCoins));
  objects::SetLabel(coinShopText, std::to_string(TotalCoins));
  objects::SetShown(collectButton, false);
  prefs::SetText(prefs::kLastOpenedTime, timestamp::EncodeText(timestamp::UtcNow()));
  prefs::SetInt(prefs::kRewardDayCount, DayCount < kDays - 1 ? DayCount + 1 : 0);
  prefs::Save();
  StartRoutine(closeShopAutomatically());
}

void DailyReward::HomeClick() {
  objects::SetShown(DailyRewardPanel, false);
}

Routine DailyReward::increaseCoins(int count) {
  int shown = prefs::GetInt(prefs::kCoins);
  for (int i = 0; i < count; ++i) {
    co_await wait::EndOfFrame();
    ++shown;
    objects::SetLabel(CoinsText, std::to_string(shown));
  }
}

Routine DailyReward::closeShopAutomatically() {
  co_await wait::Seconds(kAutoCloseSeconds);
  objects::SetShown(DailyRewardPanel, false);
}

}  // namespace pf
