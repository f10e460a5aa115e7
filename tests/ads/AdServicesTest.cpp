// The services around the ad slots: the ad network's settings file, the analytics file of JSON
// lines, the social SDK's activation by SocialAnalytics, and the null network of a build
// without ads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../engine/TempDir.h"
#include "AdsTestSupport.h"
#include "TestWorld.h"
#include "ads/InterstitialAds.h"
#include "engine/backends/null/NullAds.h"
#include "engine/sim/AnalyticsFile.h"
#include "platform/Social.h"
#include "services/SocialAnalytics.h"

namespace pf::test {
namespace {

// The unit names only fill, precision and paidMicros. Its currency and delay must therefore come
// from the defaults block, EUR and 2 seconds, and not from the values built into the settings
// type.
TEST(AdNetworkSettingsTest, ReadsUnitsOverTheDefaults) {
  AdNetworkSettings s;
  std::string error;
  // Everything below reads the parsed settings, so a failed parse ends the test here and prints
  // the parser's message.
  ASSERT_TRUE(ParseAdNetworkSettings(R"({"defaults": {"loadDelaySeconds": 2, "currency": "EUR"},
      "units": {"live/a": {"fill": false, "precision": "Estimated", "paidMicros": 5000}}})",
                                     "ads.json", s, error))
      << error;
  EXPECT_EQ(s.defaults.loadDelaySeconds, 2.0);
  const AdUnitScript& a = s.units.at("live/a");
  EXPECT_FALSE(a.fill);
  EXPECT_EQ(a.precision, ads::Precision::kEstimated);
  EXPECT_EQ(a.paidMicros, 5000);
  EXPECT_EQ(a.currency, "EUR") << "a unit starts from the defaults";
  EXPECT_EQ(a.loadDelaySeconds, 2.0);
}

// The expected messages lead from the file name through the section and unit to the key. Values
// are not converted: 1 does not count as true, and 1.5 micros are not rounded.
TEST(AdNetworkSettingsTest, RefusesBadFilesNamingFileAndKey) {
  const struct {
    const char* name;
    const char* text;
    const char* error;
  } rows[] = {
      {"not JSON", "{", "ads.json: not a JSON object"},
      {"unknown top key", R"({"unit": {}})", "ads.json: unknown key \"unit\""},
      {"unknown unit key", R"({"units": {"u": {"fil": true}}})",
       "ads.json: units: u: unknown key \"fil\""},
      {"wrong type", R"({"defaults": {"fill": 1}})",
       "ads.json: defaults: \"fill\" must be true or false"},
      {"negative delay", R"({"units": {"u": {"loadDelaySeconds": -1}}})",
       "ads.json: units: u: \"loadDelaySeconds\" must be a number of seconds from 0 to 1000000"},
      {"fractional micros", R"({"units": {"u": {"paidMicros": 1.5}}})",
       "ads.json: units: u: \"paidMicros\" must be a whole number of micros, 0 or more"},
      {"unknown precision", R"({"units": {"u": {"precision": "Exact"}}})",
       "ads.json: units: u: \"precision\" must be \"Unknown\", \"Estimated\", "
       "\"PublisherProvided\" or \"Precise\""},
      {"units not an object", R"({"units": []})", "ads.json: units: must be an object"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    AdNetworkSettings s;
    // A marker value set before the parse: if a refused file had been partly applied or the
    // settings reset, the 7 would be gone.
    s.defaults.paidMicros = 7;
    std::string error;
    EXPECT_FALSE(ParseAdNetworkSettings(r.text, "ads.json", s, error));
    EXPECT_EQ(error, r.error);
    EXPECT_EQ(s.defaults.paidMicros, 7) << "nothing changed";
  }
}

// Two worlds run one after the other on the same path, each in its own block, so the first is gone
// before the second starts. The folder is declared outside both blocks and outlives them.
TEST(AnalyticsFileTest, AppendsEachEventAsAJsonLineWithOrderedParameters) {
  TempDir dir;
  const std::string path = (dir.path() / "analytics.jsonl").string();
  {
    EngineDef def = TestWorld::Def();
    def.analyticsFile = path;
    TestWorld w(std::move(def));
    analytics::LogEvent("paid_ad_impression_new",
                        {{"value", 0.012}, {"currency", std::string("USD")}});
    // The form with three strings makes an event with a single text parameter, as the second line
    // of the file shows.
    analytics::LogEvent("Video_To_Double_Coins", "opened_video", "12/25/2026 8:00:00 AM");
    EXPECT_EQ(analytics::Captured().size(), 2u) << "kept in memory too";
  }
  {
    EngineDef def = TestWorld::Def();
    def.analyticsFile = path;
    TestWorld w(std::move(def));
    analytics::LogEvent("ModernCity_Unlocked", "coins", "2500");
  }
  // Read only after both worlds have ended, so the file is checked as finished runs leave it.
  std::ifstream in(path);
  std::string l1, l2, l3, extra;
  std::getline(in, l1);
  std::getline(in, l2);
  std::getline(in, l3);
  // Parameters are written as an array of name and value pairs, which keeps their order. A double
  // appears as a bare number, while text is quoted even when it looks like a number, as "2500"
  // does below.
  EXPECT_EQ(l1, R"({"name":"paid_ad_impression_new","params":[{"name":"value","value":0.012},)"
                R"({"name":"currency","value":"USD"}]})");
  EXPECT_EQ(l2, R"({"name":"Video_To_Double_Coins","params":[{"name":"opened_video",)"
                R"("value":"12/25/2026 8:00:00 AM"}]})");
  EXPECT_EQ(l3, R"({"name":"ModernCity_Unlocked","params":[{"name":"coins","value":"2500"}]})")
      << "a later run appends";
  // A fourth read must fail: three events were logged, so there are exactly three lines.
  EXPECT_FALSE(std::getline(in, extra));
}

TEST(AnalyticsFileTest, AnUnwritableFileIsLoggedAndEventsStayInMemory) {
  TempDir dir;
  EngineDef def = TestWorld::Def();
  // The parent folder is never created, so the file cannot be opened. The world must still start,
  // and the failure shows only as a log line naming the path.
  const std::string path = (dir.path() / "no-such-folder" / "analytics.jsonl").string();
  def.analyticsFile = path;
  TestWorld w(std::move(def));
  analytics::LogEvent("Device_Screen_Size", "size", "1280x720");
  EXPECT_EQ(analytics::Captured().size(), 1u);
  EXPECT_TRUE(
      log::Contains("Analytics: cannot append to " + path + "; events are kept in memory only"));
}

// Creation starts the initialisation, and the first activation follows one frame later, when it
// has completed. After that each return from a pause activates once more without initialising
// again, so the counts end at 2 activations and 1 initialisation.
TEST(SocialAnalyticsTest, ActivatesAtCreationAndOnEveryReturn) {
  TestWorld w;
  EXPECT_FALSE(social::IsInitialized());
  w.Add<SocialAnalytics>(w.Create("SocialAnalytics"));
  EXPECT_EQ(social::reports().initCalls, 1);
  EXPECT_EQ(social::reports().activations, 0) << "after the initialisation completes";
  w.Frame();
  EXPECT_TRUE(social::IsInitialized());
  EXPECT_EQ(social::reports().activations, 1);
  // Each pause change is posted and then given a frame to take effect before the counts are read.
  w->PostApplicationPause(true);
  w.Frame();
  EXPECT_EQ(social::reports().activations, 1) << "pausing does nothing";
  w->PostApplicationPause(false);
  w.Frame();
  EXPECT_EQ(social::reports().activations, 2);
  EXPECT_EQ(social::reports().initCalls, 1);
}

// The test world's definition names no ad network, so loads go to the null one. Both loads made
// within the two frames fail with its message, and the slot is left holding no ad.
TEST(NullAdsTest, NoAdEverFills) {
  TestWorld w;
  InterstitialAds::instance = {};
  auto* slot = w.Add<InterstitialAds>(w.Create("Interstitial"));
  w.Frames(2);
  EXPECT_FALSE(slot->interstitial);
  EXPECT_EQ(LogLines(std::string("interstitial ad failed to load an ad with error : Code: 3, "
                                 "Message: ") +
                     NullAds::kNoAdsMessage),
            2);
}

}  // namespace
}  // namespace pf::test
