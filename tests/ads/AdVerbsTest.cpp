// The scenario verbs of the simulated SDKs and the wall clock: scripting the ad network per unit,
// the player's close button, the expect subjects of what the game reported (events, toasts,
// addresses, sounds, the ad on screen, loads, social activations, a component's enabled state),
// `now` and `services`.
#include <gtest/gtest.h>

#include <sstream>

#include "AdsTestSupport.h"
#include "TestWorld.h"
#include "core/TimeStamp.h"
#include "engine/scenario/ScenarioDriver.h"
#include "platform/Audio.h"
#include "platform/Social.h"
#include "platform/Toast.h"
#include "platform/Url.h"
#include "services/RemoteServicesController.h"

namespace pf::test {
namespace {

// Runs scenario text against a world with the simulated ad network. Members are built in the order
// declared, and that order matters: the network is installed into the world, and the driver takes
// the engine and both streams, so it has to come last.
class AdVerbsTest : public ::testing::Test {
 protected:
  // Runs the lines; "" when they all succeed, else what the driver reported.
  std::string Run(const std::string& script) {
    std::istringstream in(script);
    // Cleared on each run, so a result holds only that run's errors. The normal output is not
    // cleared and collects over the whole test.
    err.str("");
    return driver.Run(in, "t.scn") == 0 ? std::string() : err.str();
  }

  TestWorld w;
  AdNetworkSim& net = InstallAdNetwork(w.world());
  std::ostringstream out, err;
  ScenarioDriver driver{w.engine(), out, err};
};

// A unit's script is copied from the defaults when the unit is first named. live/a is named before
// the defaults change and keeps USD; live/b comes after and gets EUR and 5,000 micros.
TEST_F(AdVerbsTest, ScriptsUnitsAndTheDefaults) {
  ASSERT_EQ(Run("ads unit live/a fill false loadDelaySeconds 2 precision Estimated\n"
                "ads defaults currency EUR paidMicros 5000\n"
                "ads unit live/b watchToEnd false\n"),
            "");
  EXPECT_FALSE(net.Script("live/a").fill);
  EXPECT_EQ(net.Script("live/a").loadDelaySeconds, 2.0);
  EXPECT_EQ(net.Script("live/a").precision, ads::Precision::kEstimated);
  EXPECT_EQ(net.Script("live/a").currency, "USD") << "made before the defaults changed";
  EXPECT_EQ(net.Script("live/b").currency, "EUR");
  EXPECT_EQ(net.Script("live/b").paidMicros, 5000);
  EXPECT_FALSE(net.Script("live/b").watchToEnd);
}

TEST_F(AdVerbsTest, RefusesBadLinesNamingTheProblem) {
  // Bad values are refused as well as bad words: 30 February has the right form but is no day, and
  // a span in weeks has no unit letter.
  const struct {
    const char* line;
    const char* message;
  } rows[] = {
      {"ads", "expected unit, defaults or close"},
      {"ads unit live/a fill", "expected KEY VALUE pairs"},
      {"ads unit live/a fill maybe", "\"fill\" must be true or false"},
      {"ads unit live/a colour red", "unknown key \"colour\""},
      {"ads close", "ads close: no ad is on screen"},
      {"now set 2026-02-30T00:00:00Z", "expected a UTC time like 2026-12-25T08:00:00Z"},
      {"now advance 3w", "expected a span like 24h, 90m, 30s or 2d"},
      {"now later", "expected set TIME, advance SPAN or release"},
      {"services maybe", "expected ready or off"},
      {"expect ads plays x == 1", "expected ads loads UNIT"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.line);
    // The message is searched for because the driver's report may say more around it. A line that
    // wrongly succeeds gives an empty text, in which nothing is found, so that fails too.
    EXPECT_NE(Run(std::string(r.line) + "\n").find(r.message), std::string::npos) << err.str();
  }
  // Several refused lines name live/a, one of them with a bad value for fill, yet its script still
  // has the default.
  EXPECT_TRUE(net.Script("live/a").fill) << "a refused line changes nothing";
}

// The reports are made by calling the platform functions directly, so the test depends on no game
// component. Each is then read back through its `expect` subject.
TEST_F(AdVerbsTest, ReadsWhatTheGameReported) {
  analytics::LogEvent("paid_ad_impression_new",
                      {{"value", 0.012}, {"currency", std::string("USD")}});
  toast::Show("Please Check your internet status ... ", toast::kLong);
  OpenUrl("market://details?id=com.tallowgrove.pinecrestfox");
  social::ActivateApp();
  ObjectHandle o = w.Create("Speaker");
  auto* source = w.Add<AudioSource>(o);
  // Played while the source is still enabled; it is switched off afterwards to give the last
  // `expect` line a disabled component.
  source->PlayOneShot("coin");
  source->SetEnabled(false);
  // `event` gives the parameters as name and value pairs in order, or null if no such event was
  // logged, while `events` gives the count.
  EXPECT_EQ(
      Run("expect event paid_ad_impression_new == [[\"value\", 0.012], [\"currency\", \"USD\"]]\n"
          "expect events paid_ad_impression_new == 1\n"
          "expect event Daily_Ads_Revenue == null\n"
          "expect toast == \"Please Check your internet status ... \"\n"
          "expect toasts == 1\n"
          "expect url contains details?id=com.tallowgrove.pinecrestfox\n"
          "expect urls == 1\n"
          "expect sound == coin\n"
          "expect sounds coin == 1\n"
          "expect social activations == 1\n"
          "expect ad == none\n"
          "expect enabled Speaker AudioSource false\n"),
      "");
  // A component that is absent is an error of its own and is not taken for a disabled one.
  EXPECT_NE(Run("expect enabled Speaker Camera true\n").find("'Speaker' has no component Camera"),
            std::string::npos);
  EXPECT_NE(Run("expect events paid_ad_impression_new == 2\n").find("(actual: 1)"),
            std::string::npos);
  // The `events` verb prints its JSON to the normal output, so the check reads that stream and not
  // the result of Run.
  Run("events\n");
  EXPECT_NE(out.str().find(R"({"events":[{"name":"paid_ad_impression_new","params":[)"),
            std::string::npos);
}

TEST_F(AdVerbsTest, TheCloseButtonEndsTheAdOnScreenWithoutAReward) {
  // With automatic closing off, the ad stays on screen until the script closes it.
  net.SetAutoClose(false);
  bool rewarded = false, closed = false;
  ads::AdHandle held;
  ads::LoadRewarded("live/r", ads::DefaultRequest(),
                    [&](ads::AdHandle ad, std::optional<ads::AdError>) { held = ad; });
  w.Seconds(1);
  // The handle is filled in by the load callback, so it must be checked before it is used below.
  ASSERT_TRUE(held);
  held->events.OnAdFullScreenContentClosed = [&] { closed = true; };
  held->Show([&](const ads::Reward&) { rewarded = true; });
  // Two frames bring the ad up, and it is closed a second later. The frame after `ads close` lets
  // the closing take effect before the screen is expected to be empty.
  EXPECT_EQ(Run("frames 2\nexpect ad == rewarded\nseconds 1\nads close\nframes 1\n"
                "expect ad == none\n"),
            "");
  EXPECT_TRUE(closed);
  EXPECT_FALSE(rewarded) << "closed before the countdown ended";
}

TEST_F(AdVerbsTest, NowPinsTheWallClockAndServicesTheReadiness) {
  // `advance` counts from the pinned time: 08:00 plus 36 hours is 20:00 the next day, or
  // 1798185600 + 129600 = 1798315200.
  ASSERT_EQ(Run("now set 2026-12-25T08:00:00Z\nnow advance 36h\nservices ready\n"), "");
  EXPECT_EQ(timestamp::ToUnixSeconds(timestamp::UtcNow()),
            timestamp::ToUnixSeconds(timestamp::FromUnixSeconds(1798185600 + 36 * 3600)));
  EXPECT_TRUE(RemoteServicesController::isServicesInitialized);
  // Spans may be negative and add to earlier ones: 90 minutes back from 20:00 is 18:30. The exact
  // comparison relies on the pinned clock standing still between the lines.
  ASSERT_EQ(Run("now advance -90m\nservices off\n"), "");
  EXPECT_EQ(timestamp::ToUnixSeconds(timestamp::UtcNow()), 1798185600 + 36 * 3600 - 90 * 60);
  EXPECT_FALSE(RemoteServicesController::isServicesInitialized);
}

}  // namespace
}  // namespace pf::test
