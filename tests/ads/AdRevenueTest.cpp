// Revenue reporting of paid impressions: the per-impression event, the single-precision
// accumulator under "AdsCache" and its 0.01 threshold, shared by every slot and its Backup
// variants (which differ only in their log markers).
#include <gtest/gtest.h>

#include <vector>

#include "AdsTestSupport.h"
#include "TestWorld.h"
#include "ads/InterstitialAds.h"
#include "ads/LaunchAds.h"
#include "ads/RewardVideoAds.h"
#include "core/PrefKeys.h"
#include "engine/backends/null/MemoryPreferences.h"
#include "services/RemoteServicesController.h"

namespace pf::test {
namespace {

// An in-memory store that counts the calls to Save and reports each as successful, so a test can
// tell how often the revenue code asks for its values to be kept.
class CountingPrefs : public MemoryPreferences {
 public:
  bool Save() override {
    ++saves;
    return true;
  }
  int saves = 0;
};

// Returns -1 when the event has no parameter of that name, which no expected amount here equals.
// The parameter must hold a double, as std::get throws on another type.
double Value(const analytics::Event& e, const std::string& name) {
  for (const analytics::Param& p : e.params)
    if (p.name == name) return std::get<double>(p.value);
  return -1;
}

// Each row feeds its amounts one by one into a new world. 5,000 micros are 0.005; two of them sum
// in single precision to slightly under 0.01, so nothing is reported and the sum stays stored. The
// third brings it to about 0.015, which is reported, and the stored sum returns to 0.
TEST(AdRevenueTest, AccumulatesInSinglePrecisionAndReportsFromOneHundredth) {
  const struct {
    const char* name;
    std::vector<int64_t> micros;
    int dailyEvents;
    double lastDaily;  // value of the last "Daily_Ads_Revenue"
    float cacheAfter;
  } rows[] = {
      {"12,000 micros reports at once", {12000}, 1, 0.012, 0.0f},
      {"two of 5,000 stay just below 0.01", {5000, 5000}, 0, 0, static_cast<float>(0.005 + 0.005f)},
      {"a third of 5,000 reports near 0.015", {5000, 5000, 5000}, 1, 0.015, 0.0f},
      {"0 micros changes nothing", {0}, 0, 0, 0.0f},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    TestWorld w;
    auto prefs = std::make_unique<CountingPrefs>();
    // The reference is taken before the pointer is moved into the world, which then owns the
    // store; it is good only while w lives.
    CountingPrefs& store = *prefs;
    w->SetPreferences(std::move(prefs));
    // The static handle outlives a world, so the one left by the previous row is cleared before a
    // new slot is created.
    InterstitialAds::instance = {};
    auto* slot = w.Add<InterstitialAds>(w.Create("Interstitial"));
    for (int64_t m : r.micros) {
      const ads::AdValue v{m, ads::Precision::kPrecise, "USD"};
      slot->Log_Daily_Ads_Revenue(v);
      slot->Log_Paid_Ads_Impression(v, "live/interstitial");
    }
    // The impression event has no threshold: each amount sends one, even 0 micros.
    EXPECT_EQ(Events("paid_ad_impression_new"), static_cast<int>(r.micros.size()));
    EXPECT_EQ(Events("Daily_Ads_Revenue"), r.dailyEvents);
    // The tolerance is needed because the reported total went through a float. In rows that expect
    // no daily event the check inside never runs.
    for (const analytics::Event& e : analytics::Captured()) {
      if (e.name == "Daily_Ads_Revenue") {
        EXPECT_NEAR(Value(e, "value"), r.lastDaily, 1e-6);
      }
    }
    // Compared exactly, so the expected value is built with the same mix of double and float and
    // then rounded to float.
    EXPECT_EQ(prefs::GetFloat(prefs::kAdsCache), r.cacheAfter);
    // The two calls made for an amount save once between them, also when the amount is 0 or stays
    // under the threshold.
    EXPECT_EQ(store.saves, static_cast<int>(r.micros.size())) << "every report saves";
    EXPECT_EQ(LogLines("ads_revenue_launchad"), r.dailyEvents);
  }
}

TEST(AdRevenueTest, EventParametersInOrderAndBackupMarkers) {
  TestWorld w;
  RewardVideoAds::instance = {};
  auto* slot = w.Add<RewardVideoAds>(w.Create("Reward"));
  // 12,000 micros are 0.012, over the threshold by themselves, so a single call is enough to send
  // the daily event.
  const ads::AdValue v{12000, ads::Precision::kPublisherProvided, "JPY"};
  slot->Log_Daily_Ads_RevenueBackup(v);
  slot->Log_Paid_Ads_ImpressionBackup(v, "live/rewarded-backup");
  // Events are captured in the order of the calls, daily first. The count must hold before the two
  // are read by index.
  ASSERT_EQ(analytics::Captured().size(), 2u);
  const analytics::Event& daily = analytics::Captured()[0];
  EXPECT_EQ(daily.name, "Daily_Ads_Revenue");
  ASSERT_EQ(daily.params.size(), 2u);
  EXPECT_EQ(daily.params[0].name, "value");
  EXPECT_EQ(daily.params[1], (analytics::Param{"currency", std::string("JPY")}));
  const analytics::Event& paid = analytics::Captured()[1];
  // The whole event is compared, so the order of its parameters counts too. The value must equal
  // 0.012 exactly: unlike the daily total, it does not pass through the float sum.
  EXPECT_EQ(paid, (analytics::Event{"paid_ad_impression_new",
                                    {{"value", 0.012},
                                     {"currency", std::string("JPY")},
                                     {"precision", std::string("PublisherProvided")},
                                     {"adunitid", std::string("live/rewarded-backup")},
                                     {"network", std::string("Admob")}}}));
  EXPECT_EQ(LogLines("ads_revenue_launchad_Backup"), 1);
  EXPECT_EQ(LogLines("_ads_impression_launchad_Backup0.012"), 1);
}

// The rewarded slot reports its paid impressions whether or not the services are ready; with
// Testing it only logs.
TEST(AdRevenueTest, RewardedReportsBeforeTheServicesAreReady) {
  for (int showType : {RewardVideoAds::Release, RewardVideoAds::Testing}) {
    SCOPED_TRACE(showType);
    TestWorld w;
    InstallAdNetwork(w.world());
    RemoteServicesController::isServicesInitialized = false;
    RewardVideoAds::instance = {};
    LaunchAds::instance = {};
    w.Add<LaunchAds>(w.Create("LaunchAds"));
    auto* slot = w.Add<RewardVideoAds>(w.Create("Reward"));
    slot->AndroidRewardVideoAdUnitId = "live/rewarded";
    slot->adShowType = showType;
    // Gives the simulated network time to load the ad before it is asked for.
    w.Seconds(1);
    slot->ShowRewardedVideo();
    w.Frames(2);
    EXPECT_EQ(LogLines("Rewarded ad paid 12000 USD."), 1);
    // The one impression of 12,000 micros passes the threshold at once, so a release slot sends
    // one event of each kind and a testing slot none, though both write the log line.
    const int reports = showType == RewardVideoAds::Release ? 1 : 0;
    EXPECT_EQ(Events("paid_ad_impression_new"), reports);
    EXPECT_EQ(Events("Daily_Ads_Revenue"), reports);
  }
}

}  // namespace
}  // namespace pf::test
