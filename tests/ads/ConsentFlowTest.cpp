// The consent flow of GDPRScript on the simulated consent server: not required, required with a
// form (shown, dismissed, reloaded and not shown), required with none, an error at each step,
// the Testing show type, a missing notification object, and the launch ad shown at its end.
#include <gtest/gtest.h>

#include <algorithm>

#include "TestWorld.h"
#include "ads/AdsTestSupport.h"
#include "ads/GDPRScript.h"
#include "ads/LaunchAds.h"
#include "ads/RequestPermissionScript.h"
#include "core/PrefKeys.h"
#include "engine/consent/ConsentService.h"
#include "engine/sim/ConsentSim.h"
#include "platform/Scene.h"

namespace pf::test {
namespace {

// The log lines since start-up that the consent flow writes, in order.
std::vector<std::string> FlowLines() {
  // Several of these texts contain "error" but are written whenever their step answers, so they
  // also appear in runs that succeed.
  static const std::vector<std::string> kFlow = {
      "gdpr error",
      "Loadconsent form()",
      "loadconsent form error",
      "show form() error",
      "notificationObj not exists",
      "launchad is not null inside ShowLaunchAdIfItsLoaded",
      "showing launch ads"};
  std::vector<std::string> out;
  // Keeps a line that equals a listed text, starts with the status prefix or has error level. The
  // last rule lets an error's own text, such as "no network", show up in its place in the
  // sequence.
  for (const LogLine& l : log::Captured())
    if (std::find(kFlow.begin(), kFlow.end(), l.text) != kFlow.end() ||
        l.text.rfind("ConsentInformation.ConsentStatus === ", 0) == 0 ||
        l.level == LogLevel::kError)
      out.push_back(l.text);
  return out;
}

struct ConsentFixture {
  // Declared first so that it outlives the raw pointers and handles below, which refer to things
  // inside it.
  TestWorld w;
  ConsentSim* sim = nullptr;
  ObjectHandle notification;
  GDPRScript* gdpr = nullptr;

  explicit ConsentFixture(ConsentSettings s = {}) {
    auto device = std::make_unique<ConsentSim>();
    // Taken before the move, because Install receives the ownership and device is empty
    // afterwards.
    sim = device.get();
    // The answers must be in place before a component asks for them.
    sim->settings() = s;
    w.engine().consent().Install(std::move(device));
    notification = w.Create("notificationObj");
    // Starts inactive, so finding it active shows that the flow reached its end.
    notification->SetActive(false);
  }
  // Creates the component as the scene does (fields first, then creation).
  void Create(int showType = GDPRScript::Release, bool withNotification = true) {
    ObjectHandle o = w.Create("GDPRScript");
    // While the object is inactive the component's creation is held back. Activating it last lets
    // creation see the show type and notification object set below; on an active object it would
    // run with the defaults.
    o->SetActive(false);
    gdpr = w.Add<GDPRScript>(o);
    gdpr->consentShowType = showType;
    if (withNotification) gdpr->notificationObj = notification;
    o->SetActive(true);
  }
  // The flow sets this flag when it finishes, with or without an error; it does not say that an ad
  // was shown.
  bool ended() const { return gdpr->showLaunchAds; }
};

ConsentSettings InEea(bool form = true) {
  ConsentSettings s;
  s.inEea = true;
  s.formAvailable = form;
  return s;
}

TEST(ConsentFlow, NotRequiredEndsAtOnceWithTheNotificationObjectOn) {
  ConsentFixture f;
  f.Create();
  EXPECT_TRUE(log::Contains("hashId: 4F1C9E27A8D35B60C2E1F7A94D0B6C38"));
  EXPECT_FALSE(f.ended()) << "the update answers at the next frame, not inside the call";
  // One frame delivers the answer to the update, and with no form needed the flow ends within that
  // same frame.
  f.w.Frame();
  EXPECT_TRUE(f.ended());
  EXPECT_TRUE(f.notification->activeSelf());
  // The component switches off its own object at the end, so an active object means a flow still
  // open.
  EXPECT_FALSE(f.gdpr->object().activeSelf());
  EXPECT_EQ(FlowLines(), (std::vector<std::string>{
                             "gdpr error", "ConsentInformation.ConsentStatus === NotRequired"}));
  const auto& p = f.w.engine().consent().lastParameters();
  ASSERT_TRUE(p);
  EXPECT_FALSE(p->tagForUnderAgeOfConsent);
  // The Release show type sends no debug settings, so the device's real area decides.
  EXPECT_FALSE(p->debugSettings);
}

TEST(ConsentFlow, RequiredFormIsShownDismissedReloadedAndNotShownAgain) {
  ConsentFixture f(InEea());
  f.Create();
  // Enough frames for the update, the load and the show to follow one another.
  f.w.Frames(5);
  ConsentService& service = f.w.engine().consent();
  EXPECT_TRUE(service.formOnScreen());
  EXPECT_FALSE(f.ended());
  EXPECT_FALSE(f.notification->activeSelf());
  ASSERT_TRUE(f.gdpr->_consentForm);
  // Kept to compare with the handle after the dismissal, which must be a different one.
  const consent::FormHandle first = f.gdpr->_consentForm;

  ASSERT_TRUE(service.DismissForm());
  // The status changes inside DismissForm, while the component hears of the dismissal a frame
  // later.
  EXPECT_EQ(service.status(), consent::ConsentStatus::Obtained);
  EXPECT_FALSE(f.ended()) << "the dismissal is delivered at the next frame";
  f.w.Frames(3);
  EXPECT_TRUE(f.ended());
  EXPECT_TRUE(f.notification->activeSelf());
  EXPECT_FALSE(f.gdpr->object().activeSelf());
  EXPECT_FALSE(service.formOnScreen()) << "the reloaded form is not shown once consent is obtained";
  EXPECT_NE(f.gdpr->_consentForm, first) << "the form was loaded again";
  // The second load has no "show form() error" after it: the reload stops once the form is held,
  // because the status is no longer Required.
  EXPECT_EQ(FlowLines(), (std::vector<std::string>{
                             "gdpr error", "ConsentInformation.ConsentStatus === Required",
                             "Loadconsent form()", "loadconsent form error", "show form() error",
                             "Loadconsent form()", "loadconsent form error"}));
}

TEST(ConsentFlow, RequiredWithoutAFormStaysOpen) {
  ConsentFixture f(InEea(false));
  f.Create();
  // Far more frames than the other flows need, to show that this one waits without ending or
  // logging an error.
  f.w.Frames(600);
  EXPECT_FALSE(f.ended());
  EXPECT_FALSE(f.notification->activeSelf());
  EXPECT_TRUE(f.gdpr->object().activeSelf());
  EXPECT_FALSE(f.w.engine().consent().formOnScreen());
  EXPECT_EQ(FlowLines(), (std::vector<std::string>{
                             "gdpr error", "ConsentInformation.ConsentStatus === Required"}));
}

TEST(ConsentFlow, AnErrorAtAnyStepIsLoggedAndEndsTheFlow) {
  struct Case {
    const char* name;
    // A pointer to the settings field that makes one step fail, so a single loop can drive all
    // three cases.
    std::optional<std::string> ConsentSettings::*step;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"update", &ConsentSettings::updateError, {"gdpr error", "no network"}},
      {"load",
       &ConsentSettings::loadError,
       {"gdpr error", "ConsentInformation.ConsentStatus === Required", "Loadconsent form()",
        "loadconsent form error", "no network"}},
      {"show",
       &ConsentSettings::showError,
       {"gdpr error", "ConsentInformation.ConsentStatus === Required", "Loadconsent form()",
        "loadconsent form error", "show form() error", "no network"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ConsentSettings s = InEea();
    // Reads as s.*(c.step). For the "load" row it sets loadError, so the update still answers
    // Required and the flow breaks off at the load.
    s.*c.step = "no network";
    ConsentFixture f(s);
    f.Create();
    f.w.Frames(5);
    EXPECT_TRUE(f.ended());
    EXPECT_TRUE(f.notification->activeSelf());
    EXPECT_FALSE(f.w.engine().consent().formOnScreen());
    EXPECT_EQ(FlowLines(), c.lines);
    // FlowLines would also show a second error, but this count states the rule directly: one
    // failure, one error line, and no later step that fails in turn.
    const auto errors = std::count_if(log::Captured().begin(), log::Captured().end(),
                                      [](const LogLine& l) { return l.level == LogLevel::kError; });
    EXPECT_EQ(errors, 1);
  }
}

// The simulated device is outside the area, so only the debug settings sent by the Testing show
// type can make the form required.
TEST(ConsentFlow, TestingShowsTheFormOnThisDeviceOutsideTheArea) {
  ConsentFixture f;  // outside the area
  f.Create(GDPRScript::Testing);
  f.w.Frames(3);
  const auto& p = f.w.engine().consent().lastParameters();
  ASSERT_TRUE(p && p->debugSettings);
  EXPECT_FALSE(p->tagForUnderAgeOfConsent);
  EXPECT_EQ(p->debugSettings->geography, consent::DebugGeography::kEea);
  // The same value that the Release test finds logged as hashId; the component lists its own
  // device as a test device.
  EXPECT_EQ(p->debugSettings->testDeviceIds,
            std::vector<std::string>{"4F1C9E27A8D35B60C2E1F7A94D0B6C38"});
  EXPECT_TRUE(f.w.engine().consent().formOnScreen());
  f.w.engine().consent().DismissForm();
  f.w.Frames(3);
  EXPECT_TRUE(f.ended());
  EXPECT_FALSE(f.w.engine().consent().formOnScreen());
}

TEST(ConsentFlow, TheDebugGeographyAppliesOnlyToListedTestDevices) {
  ConsentFixture f;
  f.w->device().uniqueIdentifier = "another-device";
  consent::RequestParameters p;
  p.debugSettings = consent::DebugSettings{consent::DebugGeography::kEea, {"4F1C9E27"}};
  // Asks the simulated server directly, without the component, so the device id can be varied from
  // call to call.
  EXPECT_EQ(f.sim->Update(p, "another-device", false).status, consent::ConsentStatus::NotRequired);
  EXPECT_EQ(f.sim->Update(p, "4f1c9e27", false).status, consent::ConsentStatus::Required)
      << "identifiers compare without regard to case";
  p.debugSettings->geography = consent::DebugGeography::kNotEea;
  // The override works in both directions: the device is now really inside the area, but as a
  // listed device it gets the answer for outside.
  f.sim->settings().inEea = true;
  EXPECT_EQ(f.sim->Update(p, "4f1c9e27", false).status, consent::ConsentStatus::NotRequired);
}

TEST(ConsentFlow, AnUnknownShowTypeAsksNothingAndHoldsTheLaunchAdBack) {
  ConsentFixture f;
  // 2 is neither Release nor Testing. No update is sent, so nothing arrives that could end the
  // flow.
  f.Create(2);
  f.w.Frames(5);
  EXPECT_EQ(f.w.engine().consent().updates(), 0);
  EXPECT_FALSE(f.ended());
  EXPECT_FALSE(f.notification->activeSelf());
}

TEST(ConsentFlow, AMissingNotificationObjectIsLoggedAndTheRestRuns) {
  ConsentFixture f;
  f.Create(GDPRScript::Release, false);
  f.w.Frame();
  EXPECT_TRUE(f.ended());
  EXPECT_FALSE(f.gdpr->object().activeSelf());
  EXPECT_EQ(FlowLines(), (std::vector<std::string>{
                             "gdpr error", "ConsentInformation.ConsentStatus === NotRequired",
                             "notificationObj not exists"}));
}

TEST(ConsentFlow, ASecondCopyDestroysItsOwnObject) {
  ConsentFixture f;
  f.Create();
  GDPRScript* first = f.gdpr;
  ObjectHandle second = f.w.Create("GDPRScript");
  // This object is active, so creation runs at once and finds the first instance in place.
  f.w.Add<GDPRScript>(second);
  f.w.Frame();
  EXPECT_EQ(GDPRScript::instance.get(), first);
  EXPECT_FALSE(second.valid());
  // Still the first component's update; the copy must not send one of its own.
  EXPECT_EQ(f.w.engine().consent().updates(), 1);
}

// A loaded launch interstitial that records being shown.
struct FakeAd : ads::Ad {
  bool canShow = true;
  int shows = 0;
  ads::Format format() const override { return ads::Format::kInterstitial; }
  bool CanShowAd() const override { return canShow; }
  void Show(std::function<void(const ads::Reward&)>) override { ++shows; }
  // Destroying makes the ad unshowable, whereas Show only counts and leaves canShow alone.
  void Destroy() override { canShow = false; }
  std::optional<ads::ResponseInfo> GetResponseInfo() const override { return std::nullopt; }
};

TEST(ConsentFlow, TheEndShowsALoadedLaunchAdOnlyWhenSwitchedOnAndInTheForeground) {
  struct Case {
    const char* name;
    bool hasAd;
    bool canShow;
    // Value of the launch-ad preference; the rows cover 0 as off and both 1 and 2 as on.
    int launchSwitch;
    int appState;
    bool shown;
  };
  const Case cases[] = {
      {"loaded, switch 1, foreground", true, true, 1, LaunchAds::Foreground, true},
      {"switch 2 counts as on", true, true, 2, LaunchAds::Foreground, true},
      {"switch 0", true, true, 0, LaunchAds::Foreground, false},
      {"in the background", true, true, 1, LaunchAds::Background, false},
      {"already shown", true, false, 1, LaunchAds::Foreground, false},
      {"no launch ad", false, false, 1, LaunchAds::Foreground, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new fixture for each row, because the check for "showing launch ads" needs a log without
    // the lines of earlier rows.
    ConsentFixture f;
    LaunchAds* launch = f.w.Add<LaunchAds>(f.w.Create("LaunchAds"));
    f.Create();
    auto ad = std::make_shared<FakeAd>();
    ad->canShow = c.canShow;
    if (c.hasAd) launch->interstitial = ad;
    launch->currentAppState = c.appState;
    prefs::SetInt(prefs::kLaunchAdStatusInRemoteConfig, c.launchSwitch);
    // Called directly, before any frame has run, so the consent flow has not ended by itself and
    // cannot add a show of its own.
    f.gdpr->ShowLaunchAdIfItsLoaded();
    // Expected even in the row without an ad: the line depends on the launch component being
    // present, not on its interstitial.
    EXPECT_TRUE(log::Contains("launchad is not null inside ShowLaunchAdIfItsLoaded"));
    EXPECT_EQ(log::Contains("showing launch ads"), c.shown);
    EXPECT_EQ(ad->shows, c.shown ? 1 : 0);
  }
}

// Differs from the "no launch ad" row above: here the component itself is absent, so the function
// returns before its first log line.
TEST(ConsentFlow, WithoutALaunchSlotNothingIsTriedOrLogged) {
  ConsentFixture f;
  f.Create();
  f.gdpr->ShowLaunchAdIfItsLoaded();
  EXPECT_FALSE(log::Contains("launchad is not null inside ShowLaunchAdIfItsLoaded"));
}

}  // namespace
}  // namespace pf::test
