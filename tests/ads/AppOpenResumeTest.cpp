// The app-open slot on the simulated ad network: the Home-press return with an ad (overlay at
// alpha 1, the ad one real second later, the next load after the close), without an ad, without a
// Home press, switched off; the request guard, the load and open failures, and the time scale
// restored after every return.
#include <gtest/gtest.h>

#include "AdsTestSupport.h"
#include "TestWorld.h"
#include "ads/AppOpenAds.h"
#include "ads/LaunchAds.h"
#include "core/PrefKeys.h"
#include "platform/Audio.h"
#include "platform/Launcher.h"
#include "platform/Time.h"
#include "platform/UiElements.h"

namespace pf::test {
namespace {

// Puts a launch component, an app-open slot and a hidden overlay into a test world, then plays
// focus losses and returns against a simulated ad network. Results are read from the network's
// load records, the captured log, the overlay's active flag and the time scale. Order matters: the
// launch component starts the Home-button listener, so it must exist before a press, and a test
// that needs an ad held lets a second pass before leaving. The last test uses the launcher alone,
// without the rig.
constexpr const char* kUnit = "live/app-open";

struct AppOpenRig {
  AppOpenRig() {
    // The instances and the audio flag are static and outlive a world, so they are cleared before
    // the new components are added.
    LaunchAds::instance = {};
    AppOpenAds::instance = {};
    AudioListener::pause = false;
    launch = w.Add<LaunchAds>(w.Create("LaunchAds"));  // starts the Home-button listener
    ObjectHandle o = w.Create("AppOpen");
    overlay = w.Create("LoadingCanvas", o);
    // Starts hidden, so an overlay found active later was switched on by the slot.
    overlay->SetActive(false);
    slot = w.Add<AppOpenAds>(o);
    // Must be set before the first frame, when the slot starts its first load with this id.
    slot->AndroidAppOpenAdUnitId = kUnit;
    slot->loadingCanvas = overlay;
  }
  // A test that ends between focus loss and return would otherwise leave the audio paused for the
  // next one.
  ~AppOpenRig() { AudioListener::pause = false; }
  AppOpenRig(const AppOpenRig&) = delete;
  AppOpenRig& operator=(const AppOpenRig&) = delete;

  // Leaves with Home (or only loses focus) and comes back.
  void Return(bool home) {
    if (home) launcher::PressHome();
    w->PostApplicationFocus(false);
    // The frame in between delivers the loss before the return is posted.
    w.Frame();
    w->PostApplicationFocus(true);
    w.Frame();
  }

  // Declared first because the initialiser of net uses it; members are built in declaration order.
  TestWorld w;
  AdNetworkSim& net = InstallAdNetwork(w.world());
  LaunchAds* launch = nullptr;
  AppOpenAds* slot = nullptr;
  ObjectHandle overlay;
};

TEST(AppOpenResumeTest, HomeReturnWithAnAdShowsItBehindTheOverlayOneSecondLater) {
  AppOpenRig r;
  r.w.Seconds(1);
  ASSERT_TRUE(r.slot->appOpenAd);
  EXPECT_EQ(r.net.loads().back().orientation, ads::Orientation::kLandscapeLeft);
  launcher::PressHome();
  r.w->PostApplicationFocus(false);
  r.w.Frame();
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
  EXPECT_TRUE(AudioListener::pause);
  r.w->PostApplicationFocus(true);
  r.w.Frame();
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(AudioListener::pause);
  EXPECT_FALSE(launcher::GetIsHomeButtonPressed()) << "the press was reset";
  ASSERT_TRUE(r.overlay->activeSelf());
  ASSERT_NE(r.overlay->GetComponent<CanvasGroup>(), nullptr);
  EXPECT_FLOAT_EQ(r.overlay->GetComponent<CanvasGroup>()->alpha, 1.0f);
  // 0.9 s and then 0.2 s bracket the one-second wait: nothing at 0.9, the ad at 1.1.
  r.w.Seconds(0.9);
  EXPECT_FALSE(r.net.onScreen());
  r.w.Seconds(0.2);
  r.w.Frame();
  EXPECT_TRUE(OnScreen(r.net, ads::Format::kAppOpen));
  EXPECT_EQ(LogLines("Showing app open ad."), 1);
  // The ad closes by itself; the cap of 1000 frames keeps one that never closes from hanging the
  // test. The frame after the loop delivers the closed event.
  for (int i = 0; i < 1000 && r.net.onScreen(); ++i) r.w.Frame();
  r.w.Frame();
  EXPECT_EQ(LogLines("App open ad full screen content closed."), 1);
  EXPECT_FALSE(r.overlay->activeSelf());
  // One load at the start and one after the close.
  EXPECT_EQ(Loads(r.net, kUnit), 2);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f) << "the ad took and gave back the focus";
}

TEST(AppOpenResumeTest, ReturnsThatShowNothing) {
  const struct {
    const char* name;
    bool fill, home, switchedOn;
    // Counts the start-up load too. With no fill that load fails and the return asks again, giving
    // 2; an ad still held needs no new load, giving 1.
    int loadsAfter;
  } rows[] = {
      {"no Home press (an interstitial, a dialog)", true, false, true, 1},
      {"Home with no ad held: a load for the next return", false, true, true, 2},
      {"app-open ads off: no loads at all", true, true, false, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    AppOpenRig r;
    r.net.Script(kUnit).fill = row.fill;
    // Written before the first frame, so even the start-up load is skipped.
    if (!row.switchedOn) prefs::SetInt(prefs::kAppResumeAppOpenAdStatusInRemoteConfig, 0);
    r.w.Seconds(1);
    // The return sets the scale to 1 whatever it was before the loss, so even a level paused at 0
    // comes back running.
    Time::SetTimeScale(0.0f);  // the player paused the level
    r.Return(row.home);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    // Longer than the one-second wait, so a late show would be caught as well.
    r.w.Seconds(2);
    EXPECT_FALSE(r.overlay->activeSelf());
    EXPECT_FALSE(r.net.onScreen());
    EXPECT_EQ(Loads(r.net, kUnit), row.loadsAfter);
  }
}

// The switch is read again on return: the ad is already held, yet neither the overlay nor the
// routine's log line appears.
TEST(AppOpenResumeTest, SwitchedOffAfterTheLoadTheShowRoutineEndsAtOnce) {
  AppOpenRig r;
  r.w.Seconds(1);
  ASSERT_TRUE(r.slot->appOpenAd);
  prefs::SetInt(prefs::kAppResumeAppOpenAdStatusInRemoteConfig, 0);
  r.Return(true);
  r.w.Seconds(2);
  EXPECT_FALSE(r.overlay->activeSelf());
  EXPECT_FALSE(r.net.onScreen());
  EXPECT_EQ(LogLines("ShowAppOpenAdWithLoading"), 0);
}

TEST(AppOpenResumeTest, OneLoadInFlightAndItsFailureLogged) {
  AppOpenRig r;
  r.net.Script(kUnit).fill = false;
  r.w.Frame();
  r.slot->RequestAndLoadAppOpenAd();
  EXPECT_EQ(Loads(r.net, kUnit), 1) << "a second request while one is in flight is dropped";
  EXPECT_EQ(r.slot->adRequestStatus, AppOpenAds::AdRequested);
  r.w.Seconds(1);
  EXPECT_EQ(r.slot->adRequestStatus, AppOpenAds::AdRequestCompleted);
  EXPECT_EQ(LogLines("Failed to load the ad. (reason: No fill.)"), 1);
  // A failed load also completes the request, so the guard lets this one through.
  r.slot->RequestAndLoadAppOpenAd();
  EXPECT_EQ(Loads(r.net, kUnit), 2);
}

TEST(AppOpenResumeTest, FailureToOpenHidesTheOverlayAndLoadsAgain) {
  AppOpenRig r;
  r.net.Script(kUnit).failToOpen = true;
  r.w.Seconds(1);
  r.Return(true);
  EXPECT_TRUE(r.overlay->activeSelf());
  r.w.Seconds(1.5);
  EXPECT_FALSE(r.overlay->activeSelf());
  EXPECT_EQ(Loads(r.net, kUnit), 2);
  bool errorLine = false;
  // Only the start of the line is compared, because the error's own text follows it.
  for (const LogLine& l : log::Captured())
    errorLine |=
        l.level == LogLevel::kError &&
        l.text.rfind("App open ad failed to open full screen content with error : ", 0) == 0;
  EXPECT_TRUE(errorLine);
}

// Readiness is checked again after the wait. The return finds an ad and raises the overlay; with
// the ad destroyed during the wait, the routine only logs and hides the overlay.
TEST(AppOpenResumeTest, NotReadyWhenTheRoutineEndsHidesTheOverlay) {
  AppOpenRig r;
  r.w.Seconds(1);
  r.Return(true);
  ASSERT_TRUE(r.overlay->activeSelf());
  r.slot->DestroyAd();  // an interstitial shown meanwhile discards it
  r.w.Seconds(1.2);
  EXPECT_FALSE(r.overlay->activeSelf());
  EXPECT_EQ(LogLines("App open ad is not ready yet."), 1);
  EXPECT_FALSE(r.net.onScreen());
}

// Uses a bare world, since the rig's launch component would already have started the listener. The
// expected call list also shows that presses themselves are not recorded as calls.
TEST(AppOpenResumeTest, HomePressesBeforeTheListenerStartedAreNotSeen) {
  TestWorld w;
  launcher::PressHome();
  EXPECT_FALSE(launcher::GetIsHomeButtonPressed());
  launcher::StartHomeButtonListner(launcher::CurrentActivity());
  launcher::PressHome();
  EXPECT_TRUE(launcher::GetIsHomeButtonPressed());
  EXPECT_TRUE(launcher::GetIsHomeButtonPressed()) << "it stays until the reset";
  launcher::ResetIsHomeButtonPressed();
  EXPECT_FALSE(launcher::GetIsHomeButtonPressed());
  EXPECT_EQ(launcher::Calls(),
            (std::vector<std::string>{"GetIsHomeButtonPressed", "StartHomeButtonListner",
                                      "GetIsHomeButtonPressed", "GetIsHomeButtonPressed",
                                      "ResetIsHomeButtonPressed", "GetIsHomeButtonPressed"}));
}

}  // namespace
}  // namespace pf::test
