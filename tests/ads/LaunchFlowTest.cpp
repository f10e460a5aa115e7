// The launch flow on the simulated ad network: the decision by switch and connection, the
// countdown in real seconds, the launch ad shown behind the loading screen (consent settled, in
// the foreground) or discarded, its failures, the double start, the internet probe, the slots
// activated at the release, focus before the app-open slot exists, and the start values.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "AdsTestSupport.h"
#include "TestWorld.h"
#include "ads/AppOpenAds.h"
#include "ads/GDPRScript.h"
#include "ads/InterstitialAds.h"
#include "ads/LaunchAds.h"
#include "ads/RewardVideoAds.h"
#include "core/PrefKeys.h"
#include "engine/web/WebService.h"
#include "platform/Audio.h"
#include "platform/Device.h"
#include "platform/Launcher.h"
#include "platform/Services.h"
#include "platform/Time.h"
#include "services/RemoteServicesController.h"

namespace pf::test {
namespace {

// Each test builds a Rig, whose Make lays out a scene with one LaunchAds wired to a loading canvas
// and three inactive slot objects. The test then advances the TestWorld by frames or seconds and
// reads the outcome from the objects' active flags, the simulated network's load counts and
// on-screen ad, and the captured log. Scripts, preferences and reachability have to be set before
// the frames that read them, so they come ahead of Make in the tests that change them. Released
// and NoSlotActive are separate states, not opposites: with only some slots active, both are
// false.
constexpr const char* kLaunchUnit = "live/launch";

// Answers every request at once with the result it was given.
class AnsweringWeb final : public WebDevice {
 public:
  explicit AnsweringWeb(web::Result result) : result_(result) {}
  const char* name() const override { return "answering"; }
  void Start(const web::RequestHandle& r) override {
    // Finishing inside Start completes the request before any poll, which is why Poll can stay
    // empty. With kInProgress the request is left open, and only the caller's own timeout can end
    // it.
    if (result_ != web::Result::kInProgress) r->Finish(result_, 200, "", "ok");
  }
  void Cancel(const web::RequestHandle&) override {}
  void Poll() override {}

 private:
  web::Result result_;  // kInProgress: never answers
};

// These statics outlive a TestWorld. A LaunchAds left registered by one test would make the next
// test's object count as the second copy, which is destroyed, as the creation test below shows.
void ResetRegistrations() {
  LaunchAds::instance = {};
  AppOpenAds::instance = {};
  InterstitialAds::instance = {};
  RewardVideoAds::instance = {};
  GDPRScript::instance = {};
  RemoteServicesController::isServicesInitialized = false;
  AudioListener::pause = false;
}

// One engine with the simulated ad network, the launch slot, its loading screen and the three
// slot objects (inactive, as in the scene). Tests with a table make one per row.
struct Rig {
  // The members are built before this body runs, so the statics are cleared with the world already
  // standing but before Make adds any component. The destructor's body likewise runs before the
  // world is torn down.
  Rig() { ResetRegistrations(); }
  ~Rig() { ResetRegistrations(); }
  Rig(const Rig&) = delete;
  Rig& operator=(const Rig&) = delete;

  // `accepted` writes the privacy gate's answer first.
  LaunchAds& Make(bool accepted = true) {
    // Without this value the flow does not start by itself; a test passing false can drive
    // LaunchAds by hand.
    if (accepted) prefs::SetInt(prefs::kPrivacyPolicy, 1);
    loading = w.Create("LoadingCanvas");
    loading->SetActive(false);
    appOpen = w.Create("AppOpen");
    // Deactivated before its component is added, so the component does not wake yet and
    // AppOpenAds::instance stays invalid until the release switches the object on. The other two
    // slots follow the same order.
    appOpen->SetActive(false);
    w.Add<AppOpenAds>(appOpen);
    interstitial = w.Create("Interstitial");
    interstitial->SetActive(false);
    w.Add<InterstitialAds>(interstitial);
    reward = w.Create("Reward");
    reward->SetActive(false);
    w.Add<RewardVideoAds>(reward);
    auto* launch = w.Add<LaunchAds>(w.Create("LaunchAds"));
    // Add has already run the creation step, but the launch flow begins only with a later frame,
    // so the unit id and the object references set here are in place when it reads them.
    launch->AndroidInterstitialAdUnitId = kLaunchUnit;
    launch->LoadingCanvas = loading;
    launch->AppOpen = appOpen;
    launch->Interstitial = interstitial;
    launch->Reward = reward;
    return *launch;
  }
  // The consent flow's end as the launch slot reads it; the component's object stays inactive so
  // its own flow does not run.
  void Consent(bool settled) {
    ObjectHandle o = w.Create("GDPRScript");
    o->SetActive(false);
    auto* consent = w.Add<GDPRScript>(o);
    consent->showLaunchAds = settled;
    // Registered by hand, because the component sits on an inactive object.
    GDPRScript::instance = RefTo(consent);
  }
  bool Released() const {
    return !loading->activeInHierarchy() && appOpen->activeSelf() && interstitial->activeSelf() &&
           reward->activeSelf();
  }
  bool NoSlotActive() const {
    return !appOpen->activeSelf() && !interstitial->activeSelf() && !reward->activeSelf();
  }
  void UntilClosed() {
    // The bound turns an ad that never closes into a failed expectation instead of a hang. The
    // extra frame lets the work that follows the close run.
    for (int i = 0; i < 1000 && net.onScreen(); ++i) w.Frame();
    w.Frame();
  }

  // Must stay declared before net, whose initializer uses this world; members are built in
  // declaration order.
  TestWorld w;
  AdNetworkSim& net = InstallAdNetwork(w.world());
  ObjectHandle loading, appOpen, interstitial, reward;
};

TEST(LaunchFlowTest, DecisionBySwitchAndConnection) {
  const struct {
    const char* name;
    int launchSwitch;
    bool reachable;
    int loads;
    bool screenUp;  // after the first frames
    const char* line;
  } rows[] = {
      {"switch 1: the launch ad and the countdown", 1, true, 1, true, "ActivateTimer started"},
      {"switch 2: the app-open variant only logs, the countdown runs", 2, true, 0, true,
       "Requesting App Open ad."},
      {"switch 0: released at once", 0, true, 0, false, "Hiding Loading Canvas"},
      {"switch 5: released at once", 5, true, 0, false, "Hiding Loading Canvas"},
      {"offline: released at once", 1, false, 0, false, "Internet Not Available"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Rig r;
    Device().reachability =
        row.reachable ? NetworkReachability::kViaCarrier : NetworkReachability::kNotReachable;
    prefs::SetInt(prefs::kLaunchAdStatusInRemoteConfig, row.launchSwitch);
    r.Make();
    r.w.Frames(2);
    EXPECT_EQ(Loads(r.net, kLaunchUnit), row.loads);
    EXPECT_EQ(r.loading->activeSelf(), row.screenUp);
    // Every row ends in one of two states: screen up with the slots held back, or screen down with
    // all three slots on. A half release fails here.
    EXPECT_EQ(r.Released(), !row.screenUp);
    EXPECT_EQ(LogLines(row.line), 1);
    EXPECT_EQ(LogLines("ActivateTimer started"), row.screenUp ? 1 : 0);
  }
}

TEST(LaunchFlowTest, NothingStartsBeforeThePrivacyPolicyIsAccepted) {
  Rig r;
  LaunchAds& launch = r.Make(false);
  // Longer than the default countdown of 15 seconds, so a countdown started by mistake would have
  // released the slots by now.
  r.w.Seconds(20);
  EXPECT_EQ(Loads(r.net, kLaunchUnit), 0);
  EXPECT_TRUE(r.NoSlotActive());
  EXPECT_FALSE(r.loading->activeSelf());
  prefs::SetInt(prefs::kPrivacyPolicy, 1);
  launch.ShowLaunchAd();
  EXPECT_EQ(Loads(r.net, kLaunchUnit), 1);
  EXPECT_TRUE(r.loading->activeSelf());
}

TEST(LaunchFlowTest, CountdownCountsRealSecondsAndReleasesTheSlots) {
  Rig r;
  // With no fill the ad never arrives, so the countdown alone can cause the release. The failed
  // load must not end it early.
  r.net.Script(kLaunchUnit).fill = false;
  prefs::SetInt(prefs::kLaunchAdTimeoutInRemoteConfig, 3);
  r.Make();
  r.w.Frame();
  Time::SetTimeScale(0.0f);  // a paused game does not hold the countdown
  // 2.9 seconds is just short of the 3 set above, and the 0.2 added below makes 3.1, so the
  // release is pinned between those two points.
  r.w.Seconds(2.9);
  EXPECT_TRUE(r.loading->activeSelf());
  EXPECT_TRUE(r.NoSlotActive());
  EXPECT_FALSE(AppOpenAds::instance.valid()) << "the slots are created only at the release";
  EXPECT_EQ(
      LogLines("interstitial ad failed to load an ad with error : Code: 3, Message: No fill."), 1);
  r.w.Seconds(0.2);
  EXPECT_TRUE(r.Released());
  EXPECT_TRUE(AppOpenAds::instance.valid());
  EXPECT_TRUE(InterstitialAds::instance.valid());
}

TEST(LaunchFlowTest, LoadedAdIsShownWithConsentSettledAndItsCloseReleases) {
  Rig r;
  r.net.SetAutoClose(false);  // the player closes it, as in the window
  r.Consent(true);
  r.Make();
  r.w.Seconds(1);
  ASSERT_TRUE(OnScreen(r.net, ads::Format::kInterstitial));
  EXPECT_EQ(LogLines("AdLoaded  +++++   ."), 1);
  EXPECT_EQ(LogLines("HandleOnAdLoaded LaunchAdCountdownTimer Stoped!"), 1);
  r.w.Seconds(20);  // the countdown was stopped: only the close releases
  ASSERT_TRUE(r.net.onScreen());
  EXPECT_TRUE(r.NoSlotActive());
  r.net.CloseOnScreen();
  r.w.Frames(2);
  EXPECT_EQ(LogLines("Interstitial ad full screen content closed."), 1);
  EXPECT_TRUE(r.Released());
}

TEST(LaunchFlowTest, ConsentNotSettledOrAbsentReleasesAtOnceAndDiscardsTheAd) {
  for (bool consentComponent : {true, false}) {
    SCOPED_TRACE(consentComponent ? "consent open" : "no consent component");
    Rig r;
    if (consentComponent) r.Consent(false);
    LaunchAds& launch = r.Make();
    // One second is far below the default countdown of 15, so the release seen here comes from the
    // loaded ad being turned away, not from the time running out.
    r.w.Seconds(1);
    EXPECT_TRUE(r.Released());
    // The handle is still held after the discard; it is CanShowAd that tells a discarded ad from a
    // usable one.
    ASSERT_TRUE(launch.interstitial);
    EXPECT_FALSE(launch.interstitial->CanShowAd()) << "a discarded ad cannot be shown later";
    EXPECT_FALSE(r.net.onScreen());
  }
}

TEST(LaunchFlowTest, AdLoadedInTheBackgroundIsShownOnTheReturn) {
  Rig r;
  r.Consent(true);
  r.Make();
  // One frame starts the load, and the pause is posted before the ad has come in.
  r.w.Frame();
  r.w->PostApplicationPause(true);
  // Twice the default countdown of 15 seconds: if it were still running, the slots would be active
  // by now.
  r.w.Seconds(30);
  EXPECT_FALSE(r.net.onScreen());
  EXPECT_TRUE(r.loading->activeSelf()) << "the countdown stopped at the load";
  EXPECT_TRUE(r.NoSlotActive());
  r.w->PostApplicationPause(false);
  r.w.Frames(2);
  EXPECT_EQ(LogLines("App State is Foreground"), 1);
  EXPECT_EQ(LogLines("Ad Requested, Ad is Available For Show."), 1);
  EXPECT_EQ(LogLines("App Open ad not available."), 1);
  EXPECT_TRUE(OnScreen(r.net, ads::Format::kInterstitial));
}

TEST(LaunchFlowTest, AdFailingToOpenStopsTheCountdownAndReleases) {
  Rig r;
  // The load itself succeeds and only the opening fails, so this takes the full-screen failure
  // path and not the failed-load path of the countdown test.
  r.net.Script(kLaunchUnit).failToOpen = true;
  r.Consent(true);
  r.Make();
  r.w.Seconds(1);
  EXPECT_EQ(LogLines("HandleOnAdFailedToLoad LaunchAdCountdownTimer Stoped!"), 1);
  bool failedLine = false;
  // The search is pinned to position 0, so it matches the start of the line and leaves the error
  // text after it free.
  for (const LogLine& l : log::Captured())
    failedLine |=
        l.level == LogLevel::kError &&
        l.text.rfind("Interstitial ad failed to open full screen content with error : ", 0) == 0;
  EXPECT_TRUE(failedLine);
  EXPECT_TRUE(r.Released());
}

TEST(LaunchFlowTest, StartedTwiceLoadsTwiceButCountsDownAndShowsOnce) {
  Rig r;
  r.Consent(true);
  LaunchAds& launch = r.Make();
  // Lets the component's own start make the first load, so the direct call below is truly the
  // second.
  r.w.Frame();
  launch.ShowLaunchAd();  // the privacy gate's call
  EXPECT_EQ(Loads(r.net, kLaunchUnit), 2);
  EXPECT_EQ(LogLines("ActivateTimer started"), 2);
  r.w.Seconds(1);
  EXPECT_TRUE(OnScreen(r.net, ads::Format::kInterstitial));
  r.UntilClosed();
  // Two ads were loaded, so a second show over the first would be possible; this checks that none
  // was tried.
  for (const LogLine& l : log::Captured())
    EXPECT_EQ(l.text.find("Another ad is on screen"), std::string::npos) << l.text;
  EXPECT_TRUE(r.Released());
}

TEST(LaunchFlowTest, ReleaseIsFinalForTheRun) {
  Rig r;
  prefs::SetInt(prefs::kLaunchAdTimeoutInRemoteConfig, 0);
  LaunchAds& launch = r.Make();
  r.w.Frame();
  EXPECT_TRUE(r.Released()) << "a countdown of 0 releases at once";
  // Consent is settled only now, after the release. An ad loaded by the second start would
  // therefore be allowed on screen if the release did not rule it out.
  r.Consent(true);
  launch.ShowLaunchAd();  // a late second start does not cover the menu again
  EXPECT_FALSE(r.loading->activeSelf());
  r.w.Seconds(1);
  EXPECT_FALSE(r.net.onScreen());
  EXPECT_FALSE(r.loading->activeSelf());
}

TEST(LaunchFlowTest, ProbeDecidesWhenTheDeviceReportsNoNetwork) {
  const struct {
    const char* name;
    web::Result answer;
    bool connected;
  } rows[] = {
      {"the probe answers", web::Result::kSuccess, true},
      {"the probe is refused", web::Result::kProtocolError, false},
      {"the probe never answers: offline at its timeout", web::Result::kInProgress, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Rig r;
    Device().reachability = NetworkReachability::kNotReachable;
    r.w.engine().web().Install(std::make_unique<AnsweringWeb>(row.answer));
    // The policy is left unaccepted so the launch flow stays still and the probe started below is
    // the only request.
    LaunchAds& launch = r.Make(false);
    launch.internetCheckUrl = "https://probe.example/";
    launch.internetCheckTimeoutSeconds = 2.0f;
    std::vector<bool> answers;
    // Each callback appends, so comparing the whole vector later also catches a probe that answers
    // twice.
    launch.StartRoutine(launch.CheckInternetConnection([&](bool c) { answers.push_back(c); }));
    // For the silent probe, 1.9 seconds lies before the 2 second timeout and the next 0.2 carries
    // it past, to 2.1.
    r.w.Seconds(1.9);
    if (row.answer == web::Result::kInProgress) {
      EXPECT_TRUE(answers.empty());
    }
    r.w.Seconds(0.2);
    EXPECT_EQ(answers, std::vector<bool>{row.connected});
    EXPECT_EQ(r.w.engine().web().requested(), std::vector<std::string>{"https://probe.example/"});
  }
}

TEST(LaunchFlowTest, FocusPausesTheAudioUntilTheAppOpenSlotExists) {
  Rig r;
  // Switch 2 also loads no ad, so nothing can release the slots early and the app-open slot stays
  // absent throughout.
  prefs::SetInt(prefs::kLaunchAdStatusInRemoteConfig, 2);  // the screen stays for 15 s
  r.Make();
  r.w.Frame();
  r.w->PostApplicationFocus(false);
  r.w.Frame();
  EXPECT_TRUE(AudioListener::pause);
  r.w->PostApplicationFocus(true);
  r.w.Frame();
  EXPECT_FALSE(AudioListener::pause);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST(LaunchFlowTest, CreationKeepsOneCopyAwakeListeningWithItsStartValues) {
  Rig r;
  LaunchAds& first = r.Make(false);
  // Checked without running a frame: these effects belong to creation itself, not to the flow's
  // start.
  EXPECT_EQ(Device().sleepTimeout, -1);
  EXPECT_EQ(first.currentActivity, launcher::CurrentActivity());
  EXPECT_TRUE(launcher::listening());
  EXPECT_EQ(launcher::Calls(), std::vector<std::string>{"StartHomeButtonListner"});
  EXPECT_EQ(prefs::GetInt(prefs::kLaunchAdStatusInRemoteConfig), 1);
  EXPECT_EQ(prefs::GetInt(prefs::kLaunchAdTimeoutInRemoteConfig), 15);
  EXPECT_TRUE(Prefs().HasKey("PrivacyPolicy"));
  ObjectHandle copy = r.w.Create("LaunchAds copy");
  r.w.Add<LaunchAds>(copy);
  EXPECT_EQ(LaunchAds::instance.get(), &first);
  // The copy's destruction takes effect with this frame, so its handle is tested only afterwards.
  // The launcher list still holding one call shows that the copy did not register a second
  // listener.
  r.w.Frame();
  EXPECT_FALSE(copy.valid());
  EXPECT_EQ(launcher::Calls().size(), 1u);
}

TEST(LaunchFlowTest, PaidLaunchAdReportsOnlyWithServicesReadyInRelease) {
  for (bool ready : {false, true}) {
    SCOPED_TRACE(ready ? "services ready" : "services not ready");
    Rig r;
    // Has to follow the Rig, whose constructor sets this flag back to false.
    RemoteServicesController::isServicesInitialized = ready;
    r.Consent(true);
    r.Make();
    r.w.Seconds(1.5);
    ASSERT_TRUE(r.net.onScreen());
    // The log line appears in both rows; only the analytics event depends on the services being
    // ready.
    EXPECT_EQ(LogLines("Interstitial ad paid 12000 USD."), 1);
    EXPECT_EQ(Events("paid_ad_impression_new"), ready ? 1 : 0);
  }
}

}  // namespace
}  // namespace pf::test
