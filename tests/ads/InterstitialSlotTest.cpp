// The interstitial slot on the simulated ad network: unit ids by show type, the backup fallback,
// shows in the background, empty load completions, the app-open ad it discards, the level screens'
// show-then-request, and the paid handler's texts and reports.
#include <gtest/gtest.h>

#include "AdsTestSupport.h"
#include "TestWorld.h"
#include "ads/AppOpenAds.h"
#include "ads/InterstitialAds.h"
#include "ads/LaunchAds.h"
#include "ads/RewardVideoAds.h"
#include "core/PrefKeys.h"
#include "services/RemoteServicesController.h"

namespace pf::test {
namespace {

// Runs the interstitial slot, and for the unit ids the rewarded slot too, against a simulated
// network whose defaults and per-unit scripts decide what loads, opens and pays. A show goes
// through the launch component, whose app state must be foreground, and events come back over
// later frames, so the tests step the world before reading the log. Static instances and the
// services flag are shared by all tests here and are reset around them. Tests that loop over rows
// build a new world for each row.
constexpr const char* kPrimary = "live/interstitial";
constexpr const char* kBackup = "live/interstitial-backup";
constexpr const char* kRewarded = "live/rewarded";
constexpr const char* kRewardedBackup = "live/rewarded-backup";

// Called once a world exists but before its components are added, so that no instance from an
// earlier test is still registered. The flag decides whether paid events are reported or only
// logged.
void ResetSlots(bool servicesReady = true) {
  InterstitialAds::instance = {};
  RewardVideoAds::instance = {};
  LaunchAds::instance = {};
  AppOpenAds::instance = {};
  RemoteServicesController::isServicesInitialized = servicesReady;
}

class InterstitialSlotTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetSlots(); }
  // The flag is static, so it goes back to false for tests that do not set it.
  void TearDown() override { RemoteServicesController::isServicesInitialized = false; }

  // The launch slot and the interstitial slot; their first loads start with the next frame.
  InterstitialAds& Make(int showType = InterstitialAds::Release) {
    // Needed for showing: without a launch component the slot refuses to show anything.
    w.Add<LaunchAds>(w.Create("LaunchAds"));
    auto* slot = w.Add<InterstitialAds>(w.Create("Interstitial"));
    // The ids and the show type may be set after Add because the slot reads them only when its
    // first load starts.
    slot->AndroidInterstitialAdUnitId = kPrimary;
    slot->AndroidBackupInterstitialAdUnitId = kBackup;
    slot->adShowType = showType;
    return *slot;
  }
  // Runs frames until the ad on screen closed by itself (and its closed event was delivered).
  void UntilClosed() {
    // Gives up after 1000 frames, so an ad that never closes fails the test instead of hanging it.
    for (int i = 0; i < 1000 && net.onScreen(); ++i) w.Frame();
    w.Frame();
  }

  TestWorld w;
  AdNetworkSim& net = InstallAdNetwork(w.world());
};

// The row tests use a suite name of their own, because GoogleTest does not allow TEST and TEST_F
// in one suite.
TEST(InterstitialSlotTableTest, UnitIdsByShowType) {
  const struct {
    const char* name;
    int showType;
    std::string interstitial, interstitialBackup, rewarded, rewardedBackup;
  } rows[] = {
      {"Release loads the scene's units", 0, kPrimary, kBackup, kRewarded, kRewardedBackup},
      {"Testing loads the published test units", 1, std::string(ads::kTestInterstitialUnit),
       std::string(ads::kTestInterstitialUnit), std::string(ads::kTestRewardedUnit),
       std::string(ads::kTestRewardedUnit)},
      {"any other value loads \"unused\"", 7, "unused", "unused", "unused", "unused"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    TestWorld world;
    AdNetworkSim& network = InstallAdNetwork(world.world());
    ResetSlots();
    auto* inter = world.Add<InterstitialAds>(world.Create("Interstitial"));
    inter->AndroidInterstitialAdUnitId = kPrimary;
    inter->AndroidBackupInterstitialAdUnitId = kBackup;
    inter->adShowType = r.showType;
    auto* reward = world.Add<RewardVideoAds>(world.Create("Reward"));
    reward->AndroidRewardVideoAdUnitId = kRewarded;
    reward->AndroidBackupRewardVideoAdUnitId = kRewardedBackup;
    reward->adShowType = r.showType;
    // A single frame starts all four loads, primary before backup and in the order in which the
    // components were added.
    world.Frame();
    // An assertion, since the lines below index into the list. No launch component is added, so
    // only the two slots load.
    ASSERT_EQ(network.loads().size(), 4u);
    EXPECT_EQ(network.loads()[0].unitId, r.interstitial);
    EXPECT_EQ(network.loads()[1].unitId, r.interstitialBackup);
    EXPECT_EQ(network.loads()[2].unitId, r.rewarded);
    EXPECT_EQ(network.loads()[3].unitId, r.rewardedBackup);
    EXPECT_EQ(network.loads()[2].format, ads::Format::kRewarded);
  }
}

TEST_F(InterstitialSlotTest, PublishedTestUnitsAlwaysFill) {
  // Set as the default for all units, yet both loads below succeed because the test units ignore
  // it.
  net.defaults().fill = false;
  InterstitialAds& slot = Make(InterstitialAds::Testing);
  w.Seconds(1);
  EXPECT_TRUE(slot.IsAdLoaded());
  EXPECT_TRUE(slot.interstitialBackup);
}

TEST_F(InterstitialSlotTest, BackupShownWhenThePrimaryFailsToOpenAndOnlyOnce) {
  // Affects the primary unit alone and only its opening: the load still succeeds, so IsAdLoaded is
  // true before the show.
  net.Script(kPrimary).failToOpen = true;
  InterstitialAds& slot = Make();
  w.Seconds(1);
  ASSERT_TRUE(slot.IsAdLoaded());
  slot.ShowInterstitialAd();
  w.Frames(2);  // raised in the next frame's step, delivered at the start of the one after
  EXPECT_EQ(LogLines("Interstitial ad failed to open full screen content with error : Code: 0, "
                     "Message: The ad failed to open."),
            1);
  EXPECT_EQ(LogLines("showing interstitialBackup ads"), 1);
  EXPECT_TRUE(OnScreen(net, ads::Format::kInterstitial));
  UntilClosed();
  EXPECT_EQ(LogLines("Interstitial ad full screen content closed."), 1);
  EXPECT_EQ(Loads(net, kBackup), 1) << "the backup is never loaded again";

  // The primary closed by failing does not reload; the level screens request it again.
  slot.RequestInterstitial();
  w.Seconds(1);
  slot.ShowInterstitialAd();
  w.Seconds(0.5);
  // The log is cumulative. Both failed shows enter the fallback, which makes 2, but only the first
  // found a backup to show, so the next count stays at 1.
  EXPECT_EQ(LogLines("inside ShowBackupInterstitialAd"), 2);
  EXPECT_EQ(LogLines("showing interstitialBackup ads"), 1) << "the backup was used up";
  EXPECT_FALSE(net.onScreen());
}

TEST_F(InterstitialSlotTest, ShowInTheBackgroundDoesNothingAndIsNotRemembered) {
  InterstitialAds& slot = Make();
  w.Seconds(1);
  w->PostApplicationPause(true);
  w.Frame();
  EXPECT_EQ(LaunchAds::instance->currentAppState, LaunchAds::Background);
  EXPECT_TRUE(log::Contains("App State is Background"));
  slot.ShowInterstitialAd();
  // Coming back must not bring up the ad refused in the background; the loaded ad stays held for
  // the next call.
  w->PostApplicationPause(false);
  w.Frames(2);
  EXPECT_EQ(LaunchAds::instance->currentAppState, LaunchAds::Foreground);
  EXPECT_FALSE(net.onScreen());
  EXPECT_TRUE(slot.IsAdLoaded());
  slot.ShowInterstitialAd();
  w.Frames(2);
  EXPECT_TRUE(OnScreen(net, ads::Format::kInterstitial));
  EXPECT_TRUE(w->applicationPaused()) << "the ad covers the game as on a phone";
  EXPECT_EQ(LaunchAds::instance->currentAppState, LaunchAds::Foreground)
      << "an ad's pause is not a change of app state";
  UntilClosed();
  EXPECT_FALSE(w->applicationPaused());
  EXPECT_EQ(LaunchAds::instance->currentAppState, LaunchAds::Foreground);
}

TEST(InterstitialSlotTableTest, LoadFailures) {
  const struct {
    const char* name;
    // With respond false the load completes with neither an ad nor an error, so the logged line
    // ends right after the colon.
    bool fill, respond;
    const char* log;
  } rows[] = {
      {"no fill", false, true,
       "interstitial ad failed to load an ad with error : Code: 3, Message: No fill."},
      {"neither ad nor error", true, false, "interstitial ad failed to load an ad with error : "},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    TestWorld world;
    AdNetworkSim& network = InstallAdNetwork(world.world());
    ResetSlots();
    network.defaults().fill = r.fill;
    network.defaults().respond = r.respond;
    auto* slot = world.Add<InterstitialAds>(world.Create("Interstitial"));
    // The backup id is left unset; its load is still made and fails too, because the defaults
    // apply to any unit.
    slot->AndroidInterstitialAdUnitId = kPrimary;
    world.Seconds(1);
    EXPECT_EQ(LogLines(r.log), 2) << "primary and backup";
    EXPECT_FALSE(slot->interstitial);
    EXPECT_FALSE(slot->IsAdLoaded());
    // Still the two loads from the start after a full second.
    EXPECT_EQ(network.loads().size(), 2u) << "no retry";
  }
}

TEST_F(InterstitialSlotTest, ShowDiscardsTheAppOpenAdEvenWithoutAnInterstitial) {
  // Leaves the slot without a primary ad, to show that the app-open ad is discarded before the
  // slot looks for one of its own.
  net.Script(kPrimary).fill = false;
  InterstitialAds& slot = Make();
  auto* appOpen = w.Add<AppOpenAds>(w.Create("AppOpen"));
  // Loads through the ads API and fills the field by hand. It runs before the first frame, so it
  // is the first entry in the load list.
  ads::LoadAppOpen(
      ads::kTestAppOpenUnit, ads::Orientation::kLandscapeLeft, ads::DefaultRequest(),
      [appOpen](ads::AdHandle ad, std::optional<ads::AdError>) { appOpen->appOpenAd = ad; });
  w.Seconds(1);
  ASSERT_TRUE(appOpen->appOpenAd);
  // A second handle keeps the ad object reachable after the slot clears its own, so its state can
  // still be queried.
  ads::AdHandle held = appOpen->appOpenAd;
  EXPECT_EQ(net.loads().front().format, ads::Format::kAppOpen);
  EXPECT_EQ(net.loads().front().orientation, ads::Orientation::kLandscapeLeft);
  slot.ShowInterstitialAd();
  EXPECT_FALSE(appOpen->appOpenAd);
  EXPECT_FALSE(held->CanShowAd()) << "destroyed, not only dropped";
  EXPECT_EQ(LogLines("showing InterstitialAd"), 0);
}

// Does not use Make, which would add the launch component. The ad itself has loaded, so the
// missing component is the only reason for not showing it.
TEST_F(InterstitialSlotTest, WithoutTheLaunchSlotNothingIsShown) {
  auto* slot = w.Add<InterstitialAds>(w.Create("Interstitial"));
  slot->AndroidInterstitialAdUnitId = kPrimary;
  w.Seconds(1);
  slot->ShowInterstitialAd();
  EXPECT_EQ(LogLines("LaunchAds instance is null"), 1);
  EXPECT_FALSE(net.onScreen());
}

TEST_F(InterstitialSlotTest, LevelScreensShowThenRequestDestroysTheShownAdAndLoadsAtOnce) {
  InterstitialAds& slot = Make();
  w.Seconds(1);
  // Held so the ad can be queried after RequestInterstitial has emptied the slot.
  ads::AdHandle shown = slot.interstitial;
  slot.ShowInterstitialAd();
  slot.RequestInterstitial();
  EXPECT_EQ(Loads(net, kPrimary), 2) << "the next load starts at once";
  EXPECT_FALSE(slot.interstitial);
  EXPECT_FALSE(shown->GetResponseInfo()) << "destroyed";
  w.Frame();
  EXPECT_TRUE(OnScreen(net, ads::Format::kInterstitial)) << "the ad on screen runs its course";
  UntilClosed();
  // Load 1 came at the start, 2 from RequestInterstitial and 3 from the close. Destroying the
  // shown ad therefore does not detach its closed handler.
  EXPECT_EQ(Loads(net, kPrimary), 3) << "its close requests again";
  w.Seconds(1);
  EXPECT_TRUE(slot.IsAdLoaded());
}

TEST(InterstitialSlotTableTest, PaidEvents) {
  const struct {
    const char* name;
    int showType;
    bool servicesReady;
    // Expected count for each of the two analytics events; a report needs both the Release show
    // type and ready services.
    int reports;
  } rows[] = {
      {"Release with the services ready reports", InterstitialAds::Release, true, 1},
      {"Testing only logs", InterstitialAds::Testing, true, 0},
      {"before the services are ready only logs", InterstitialAds::Release, false, 0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    TestWorld world;
    AdNetworkSim& network = InstallAdNetwork(world.world());
    ResetSlots(r.servicesReady);
    network.defaults().precision = ads::Precision::kEstimated;
    network.defaults().currency = "EUR";
    network.defaults().adapter = "TestAdapter";
    world.Add<LaunchAds>(world.Create("LaunchAds"));
    auto* slot = world.Add<InterstitialAds>(world.Create("Interstitial"));
    slot->AndroidInterstitialAdUnitId = kPrimary;
    slot->adShowType = r.showType;
    world.Seconds(1);
    slot->ShowInterstitialAd();
    // The first frame opens the ad and the second delivers its opened, impression and paid events.
    world.Frames(2);
    EXPECT_EQ(LogLines("Interstitial ad paid 12000 EUR."), 1);
    // LogLines compares whole lines, so this text has to match to the character. The value is in
    // millionths of the currency: 12000 is 0.012 EUR.
    EXPECT_EQ(LogLines("HandleAdPaidEvent received with ad value (in micros):12000, precision: "
                       "Estimated, currency:EURfrom ad network adapterTestAdapter"),
              1);
    EXPECT_EQ(LogLines("Interstitial ad full screen content opened."), 1);
    EXPECT_EQ(LogLines("Interstitial ad recorded an impression."), 1);
    EXPECT_EQ(Events("paid_ad_impression_new"), r.reports);
    EXPECT_EQ(Events("Daily_Ads_Revenue"), r.reports);
  }
  // These tests have no fixture and so no TearDown; the flag is put back by hand.
  RemoteServicesController::isServicesInitialized = false;
}

}  // namespace
}  // namespace pf::test
