// The older start-up component: its start value and canvas, the adapter lines of the ads SDK's
// initialisation, the countdown in real seconds (released unless an ad was marked loaded), the
// release on request and by a later copy, and its pause and focus flags.
#include <gtest/gtest.h>

#include "AdsTestSupport.h"
#include "TestWorld.h"
#include "ads/GameStartup.h"
#include "core/PrefKeys.h"
#include "platform/Time.h"

namespace pf::test {
namespace {

struct StartupRig {
  StartupRig() {
    GameStartup::instance = {};
    canvas = w.Create("LoadingCanvas");
    canvas->SetActive(false);
  }
  ~StartupRig() { GameStartup::instance = {}; }
  StartupRig(const StartupRig&) = delete;
  StartupRig& operator=(const StartupRig&) = delete;
  GameStartup& Make() {
    ObjectHandle o = w.Create("GameStartup");
    o->SetActive(false);
    auto* s = w.Add<GameStartup>(o);
    s->LoadingCanvas = canvas;
    o->SetActive(true);
    return *s;
  }
  TestWorld w;
  AdNetworkSim& net = InstallAdNetwork(w.world());
  ObjectHandle canvas;
};

TEST(GameStartupTest, CreationShowsTheCanvasAndLogsTheAdapters) {
  StartupRig r;
  r.Make();
  EXPECT_EQ(prefs::GetInt(prefs::kLaunchAdTimeout), 10);
  EXPECT_TRUE(r.canvas->activeSelf());
  r.w.Frames(2);
  EXPECT_EQ(LogLines("Adapter: SimulatedAdNetworkAdapter is initialized."), 1);
}

TEST(GameStartupTest, CountdownReleasesUnlessAnAdWasMarkedLoaded) {
  for (bool adLoaded : {false, true}) {
    SCOPED_TRACE(adLoaded ? "ad marked loaded" : "no ad");
    StartupRig r;
    prefs::SetInt(prefs::kLaunchAdTimeout, 2);
    GameStartup& s = r.Make();
    s.isAdLoaded = adLoaded;
    s.ActivateTimer();
    s.ActivateTimer();
    EXPECT_EQ(LogLines("inside ActivateTimer"), 2);
    Time::SetTimeScale(0.5f);
    r.w.Seconds(1.9);
    EXPECT_TRUE(r.canvas->activeSelf());
    r.w.Seconds(0.5);  // the countdown's end, then the release's 0.1 s of game time
    EXPECT_EQ(r.canvas->activeSelf(), adLoaded);
  }
}

TEST(GameStartupTest, RequestsAndACopyRelease) {
  StartupRig r;
  GameStartup& s = r.Make();
  s.RequestLaunchInterstitial(true);
  EXPECT_EQ(LogLines("Requesting Interstitial  ======   ."), 1);
  EXPECT_EQ(s.AdCurrentStatus, GameStartup::Request);
  r.w.Seconds(0.5);
  EXPECT_TRUE(r.canvas->activeSelf());
  s.RequestLaunchInterstitial(false);
  r.w.Seconds(0.05);
  EXPECT_TRUE(r.canvas->activeSelf()) << "the release waits 0.1 s";
  r.w.Seconds(0.1);
  EXPECT_FALSE(r.canvas->activeSelf());

  r.canvas->SetActive(true);
  GameStartup& copy = r.Make();  // entering its scene again
  EXPECT_EQ(GameStartup::instance.get(), &s);
  EXPECT_NE(&copy, &s);
  r.w.Seconds(0.2);
  EXPECT_FALSE(r.canvas->activeSelf());
}

TEST(GameStartupTest, PauseAndFocusFlags) {
  StartupRig r;
  GameStartup& s = r.Make();
  r.w->PostApplicationFocus(false);
  r.w.Frame();
  EXPECT_TRUE(s.isPaused);
  r.w->PostApplicationFocus(true);
  r.w.Frame();
  EXPECT_FALSE(s.isPaused);
  r.w->PostApplicationPause(true);
  r.w.Frame();
  EXPECT_TRUE(s.isPaused);
  EXPECT_EQ(s.AdCurrentStatus, GameStartup::Pause);
  r.w->PostApplicationPause(false);
  r.w.Frame();
  EXPECT_FALSE(s.isPaused);
}

}  // namespace
}  // namespace pf::test
