// The daily reward: when it is due, what it pays over the five-day cycle, and its count-up.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "core/PrefKeys.h"
#include "core/TimeStamp.h"
#include "core/ZoneScope.h"
#include "menu/DailyReward.h"
#include "platform/Services.h"
#include "platform/UI.h"

namespace pf {
namespace {

using timestamp::kTicksPerSecond;
// These spans are in ticks, the unit that LastCollected subtracts from kNow.
constexpr int64_t kMinute = 60 * kTicksPerSecond;
constexpr int64_t kHour = 60 * kMinute;
// Mid-July: the spans below cross no daylight-saving change in any zone the tests run in.
const timestamp::UtcTicks kNow = timestamp::FromUnixSeconds(1'720'000'000);

// One entry into the main menu: a reward panel with its labels, shown on the first frame if due.
struct RewardMenu {
  // The component is activated only once it is fully wired, and the frame at the end runs its
  // check. Stored values and the pinned clock must therefore be set before a RewardMenu is built.
  // Nothing here destroys the objects, so a second menu in the same test stands beside the first
  // and makes its own check.
  explicit RewardMenu(test::TestWorld& w) {
    panel = w.Create("DailyRewardPanel");
    panel->SetActive(false);
    collect = w.Create("Collect", panel);
    auto label = [&](const char* name) { return RefTo(w.Add<Text>(w.Create(name, panel))); };
    coinImage = w.Create("CoinImage", panel);
    w.Add<Image>(coinImage);
    ObjectHandle o = w.Create("DailyReward");
    o->SetActive(false);
    reward = w.Add<DailyReward>(o);
    reward->DailyRewardPanel = panel;
    reward->collectButton = collect;
    reward->CoinsText = label("CoinsText");
    reward->DailyCoinsText = label("DailyCoinsText");
    reward->DayText = label("DayText");
    reward->homeCoins = RefTo(w.Add<Text>(w.Create("HomeCoins")));
    reward->coinShopText = RefTo(w.Add<Text>(w.Create("ShopCoins")));
    reward->coinImage = coinImage;
    reward->coinImageArray = {"coin1", "coin2", "coin3", "coin4", "coin5"};
    o->SetActive(true);
    w.Frame();
  }
  bool offered() const { return panel->activeSelf(); }
  std::string day() const { return reward->DayText->text; }
  std::string amount() const { return reward->DailyCoinsText->text; }

  ObjectHandle panel, collect, coinImage;
  DailyReward* reward = nullptr;
};

class DailyRewardTest : public ::testing::Test {
 protected:
  void SetUp() override { timestamp::PinUtcNow(kNow); }
  // The pinned clock is global, so it is released here to keep it from reaching other tests.
  void TearDown() override { timestamp::PinUtcNow(std::nullopt); }
  // The time is counted back from kNow, not from whatever clock is pinned at the moment. A
  // negative span puts the last collection in the future.
  static void LastCollected(int64_t agoTicks, int dayCount) {
    prefs::SetText(prefs::kLastOpenedTime, timestamp::EncodeText(kNow - agoTicks));
    prefs::SetInt(prefs::kRewardDayCount, dayCount);
  }
  test::TestWorld w;
};

TEST_F(DailyRewardTest, FreshInstallOffersDayOne) {
  RewardMenu menu(w);
  // With no time stored, the check writes one exactly a day back, which meets the 24-hour
  // condition at once.
  EXPECT_EQ(timestamp::DecodeText(prefs::GetText(prefs::kLastOpenedTime)),
            kNow - timestamp::kTicksPerDay);
  EXPECT_EQ(prefs::GetText(prefs::kLastOpenedTime).front(), '-');
  ASSERT_TRUE(menu.offered());
  EXPECT_EQ(menu.day(), "Day 1");
  EXPECT_EQ(menu.amount(), "+20");
  EXPECT_EQ(menu.coinImage->GetComponent<Image>()->sprite, "coin1");
  menu.reward->collectCoins();
  EXPECT_EQ(prefs::GetInt(prefs::kCoins), 20);
  EXPECT_EQ(prefs::GetInt(prefs::kRewardDayCount), 1);
}

TEST_F(DailyRewardTest, FreshInstallOffersDayOneTheDayAfterTheClockChanges) {
  // New York's rule spelled out, so the test needs no zone database.
  test::ZoneScope zone("EST5EDT,M3.2.0,M11.1.0");
  // On these days the same wall-clock time yesterday is 25 hours ago in November but only 23 in
  // March, which would be too early for an offer. The stored time must thus lie at least 24 real
  // hours back, and under 36 so that it counts as a normal offer.
  const struct {
    const char* name;
    int64_t nowUnixSeconds;
  } rows[] = {
      {"clocks went back an hour this morning", 1'730'656'800},     // 2024-11-03 13:00 EST
      {"clocks went forward an hour this morning", 1'710'093'600},  // 2024-03-10 14:00 EDT
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    // The rows share one world and its preferences, so the time stored by the previous row's menu
    // has to go.
    Prefs().DeleteKey(prefs::kLastOpenedTime.name);  // a fresh install
    timestamp::PinUtcNow(timestamp::FromUnixSeconds(r.nowUnixSeconds));
    RewardMenu menu(w);
    const std::optional<double> hours = DailyReward::HoursSinceLastCollection();
    ASSERT_TRUE(hours.has_value());
    EXPECT_GE(*hours, 24.0);
    EXPECT_LT(*hours, 36.0);
    EXPECT_TRUE(menu.offered());
    EXPECT_EQ(menu.day(), "Day 1");
  }
}

struct DueCase {
  const char* name;
  int64_t ago;
  bool offered;
  const char* day;     // shown day when offered
  int storedDayCount;  // "RewardDayCount" after the check
};

class DailyRewardDueTest : public DailyRewardTest, public ::testing::WithParamInterface<DueCase> {};

// A stored count of 2 means that two days are collected, so a normal offer shows "Day 3". Merely
// offering leaves the count alone; only a gap of 36 hours or more resets it to 0 before anything
// is collected.
TEST_P(DailyRewardDueTest, OfferFollowsTheHoursSinceTheLastCollection) {
  const DueCase& c = GetParam();
  LastCollected(c.ago, 2);
  RewardMenu menu(w);
  EXPECT_EQ(menu.offered(), c.offered);
  if (c.offered) {
    EXPECT_EQ(menu.day(), c.day);
  }
  EXPECT_EQ(prefs::GetInt(prefs::kRewardDayCount), c.storedDayCount);
}

// Both limits are inclusive: 24 hours is enough for an offer, and 36 hours restarts the cycle.
// With the clock set back, the last collection lies five hours ahead, which offers nothing and
// keeps the count.
INSTANTIATE_TEST_SUITE_P(
    Hours, DailyRewardDueTest,
    ::testing::Values(DueCase{"H23M59", 23 * kHour + 59 * kMinute, false, "", 2},
                      DueCase{"H24", 24 * kHour, true, "Day 3", 2},
                      DueCase{"H35M59", 35 * kHour + 59 * kMinute, true, "Day 3", 2},
                      DueCase{"H36RestartsCycle", 36 * kHour, true, "Day 1", 0},
                      DueCase{"ClockSetBack", -5 * kHour, false, "", 2}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(DailyRewardTest, FiveCollectionsPay300AndTheSixthPays20) {
  LastCollected(24 * kHour, 0);
  prefs::SetInt(prefs::kCoins, 0);
  const int totals[] = {20, 60, 120, 200, 300, 320};
  for (int day = 0; day < 6; ++day) {
    // Steps of 25 hours stay between the 24-hour wait and the 36-hour restart, so the cycle runs
    // on. The payments are 20, 40, 60, 80 and 100, together 300, and then 20 again.
    timestamp::PinUtcNow(kNow + day * 25 * kHour);
    RewardMenu menu(w);
    ASSERT_TRUE(menu.offered()) << "day " << day + 1;
    menu.reward->collectCoins();
    EXPECT_EQ(prefs::GetInt(prefs::kCoins), totals[day]) << "day " << day + 1;
    EXPECT_EQ(prefs::GetInt(prefs::kRewardDayCount), (day + 1) % 5);
    EXPECT_FALSE(menu.collect->activeSelf());
    // Collecting stores the current time, not the old time plus a day, so the next wait starts
    // from the click.
    EXPECT_EQ(timestamp::DecodeText(prefs::GetText(prefs::kLastOpenedTime)),
              kNow + day * 25 * kHour);
    // Collected: the same menu entry later in the day offers nothing.
    RewardMenu again(w);
    EXPECT_FALSE(again.offered());
  }
}

TEST_F(DailyRewardTest, ClosingWithoutCollectingOffersTheSameDayAgain) {
  LastCollected(30 * kHour, 3);
  prefs::SetInt(prefs::kCoins, 7);
  {
    RewardMenu menu(w);
    ASSERT_TRUE(menu.offered());
    // Closing must leave coins, time and day count as they were. The next entry then still sees 30
    // hours and a count of 3, and offers day 4 again.
    menu.reward->HomeClick();
    EXPECT_FALSE(menu.offered());
  }
  EXPECT_EQ(prefs::GetInt(prefs::kCoins), 7);
  RewardMenu again(w);
  EXPECT_TRUE(again.offered());
  EXPECT_EQ(again.day(), "Day 4");
  EXPECT_EQ(again.amount(), "+80");
}

TEST_F(DailyRewardTest, CountUpTakesOneFramePerCoinWhileTheTotalsJump) {
  LastCollected(25 * kHour, 4);
  prefs::SetInt(prefs::kCoins, 50);
  RewardMenu menu(w);
  ASSERT_EQ(menu.amount(), "+100");
  menu.reward->collectCoins();
  // Both total labels and the day count are final as soon as collectCoins returns; only CoinsText
  // lags behind. It starts from the old 50 and gains one per frame: 51 after 1 frame, 100 after 50
  // and 150 after 100, where it must stop.
  EXPECT_EQ(menu.reward->homeCoins->text, "150");
  EXPECT_EQ(menu.reward->coinShopText->text, "150");
  EXPECT_EQ(prefs::GetInt(prefs::kRewardDayCount), 0) << "the cycle starts again after day 5";
  w.Frames(1);
  EXPECT_EQ(menu.reward->CoinsText->text, "51");
  w.Frames(49);
  EXPECT_EQ(menu.reward->CoinsText->text, "100");
  w.Frames(50);
  EXPECT_EQ(menu.reward->CoinsText->text, "150");
  w.Frames(10);
  EXPECT_EQ(menu.reward->CoinsText->text, "150");
}

TEST_F(DailyRewardTest, PanelClosesTwoSecondsAfterCollecting) {
  LastCollected(25 * kHour, 0);
  RewardMenu menu(w);
  menu.reward->collectCoins();
  // The two checks, at 1.9 s and 2.1 s, bracket the closing time without depending on the exact
  // frame.
  w.Seconds(1.9);
  EXPECT_TRUE(menu.offered());
  w.Seconds(0.2);
  EXPECT_FALSE(menu.offered());
}

TEST_F(DailyRewardTest, DayCountOutsideTheCyclePaysNothing) {
  // Counts within the cycle run from 0 to 4. A count of 7 still gets the panel, but collecting
  // adds no coins and sets the count to 0, not to (7 + 1) % 5 = 3, so the next offer begins a
  // regular cycle.
  LastCollected(25 * kHour, 7);
  prefs::SetInt(prefs::kCoins, 10);
  RewardMenu menu(w);
  ASSERT_TRUE(menu.offered());
  menu.reward->collectCoins();
  EXPECT_EQ(prefs::GetInt(prefs::kCoins), 10);
  EXPECT_EQ(prefs::GetInt(prefs::kRewardDayCount), 0);
}

}  // namespace
}  // namespace pf
