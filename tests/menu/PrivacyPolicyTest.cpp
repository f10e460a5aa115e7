// The privacy gate over a stand-in main menu that is entered twice: the first run waits for the
// player and starts the launch flow on acceptance, an accepted gate starts it at the first frame,
// the copy made on returning home removes itself and its panel without starting the flow again,
// and the panel's links open the two pages.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "ads/AdsTestSupport.h"
#include "ads/LaunchAds.h"
#include "core/PrefKeys.h"
#include "core/Scenes.h"
#include "menu/PrivacyPolicy.h"
#include "platform/Log.h"
#include "platform/Url.h"

namespace pf::test {
namespace {

class PrivacyPolicyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LaunchAds::instance = {};
    PrivacyPolicy::instance = {};
    // The menu as the shipped scene holds it: the launch slot with its loading screen, and the
    // gate with its panel as a child of its own object.
    w->AddScene({scenes::kMainMenu, "main menu", [] {
                   ObjectHandle loading = scene::CreateObject("LoadingCanvas");
                   loading->SetActive(false);
                   auto* launch = scene::CreateObject("LaunchAds")->AddComponent<LaunchAds>();
                   launch->LoadingCanvas = loading;
                   launch->AndroidInterstitialAdUnitId = "live/launch";
                   ObjectHandle gate = scene::CreateObject("PrivacyPolicy");
                   ObjectHandle panel = scene::CreateObject("PrivacyPanel", gate);
                   auto* policy = gate->AddComponent<PrivacyPolicy>();
                   policy->privacypolicy = panel;
                   policy->loadingPnl = loading;
                   policy->termsUrl = "https://studio.example/p/terms-and-conditions.html";
                   policy->privacyUrl = "https://studio.example/p/privacy.html";
                   return true;
                 }});
    w->AddScene({scenes::kCityList, "city list", [] { return true; }});
  }
  PrivacyPolicy& Gate() { return *PrivacyPolicy::instance.get(); }
  ObjectHandle Loading() { return scene::FindIncludingInactive("LoadingCanvas"); }
  int Launches() { return LogLines("ActivateTimer started"); }

  TestWorld w;
};

TEST_F(PrivacyPolicyTest, FirstRunWaitsForThePlayerThenStartsTheLaunchFlow) {
  ASSERT_TRUE(w->LoadNow(scenes::kMainMenu));
  w.Seconds(5);
  EXPECT_TRUE(Gate().privacypolicy->activeSelf());
  EXPECT_FALSE(Loading()->activeSelf());
  EXPECT_EQ(Launches(), 0);
  EXPECT_FALSE(log::Contains("inside Start in privacy policy"));
  Gate().playButton();
  EXPECT_EQ(prefs::GetInt(prefs::kPrivacyPolicy), 1);
  EXPECT_FALSE(Gate().privacypolicy->activeSelf());
  EXPECT_TRUE(Loading()->activeSelf());
  EXPECT_EQ(Launches(), 1);
}

TEST_F(PrivacyPolicyTest, AcceptedGateSkipsThePanelAndActsOncePerRun) {
  prefs::SetInt(prefs::kPrivacyPolicy, 1);
  ASSERT_TRUE(w->LoadNow(scenes::kMainMenu));
  w.Frame();
  PrivacyPolicy* first = &Gate();
  EXPECT_TRUE(log::Contains("inside Start in privacy policy"));
  EXPECT_FALSE(first->privacypolicy->activeSelf());
  EXPECT_TRUE(Loading()->activeSelf());
  EXPECT_EQ(Launches(), 2) << "the launch slot's first frame and the gate";
  ASSERT_TRUE(w->LoadNow(scenes::kCityList));
  ASSERT_TRUE(w->LoadNow(scenes::kMainMenu));
  w.Frames(2);
  EXPECT_EQ(PrivacyPolicy::instance.get(), first);
  // The copy and its panel (its object's child) are gone; the first gate's panel stays hidden.
  EXPECT_EQ(scene::FindObjectsOfType<PrivacyPolicy>(true).size(), 1u);
  EXPECT_FALSE(first->privacypolicy->activeSelf());
  EXPECT_EQ(LogLines("inside Start in privacy policy"), 1);
  EXPECT_EQ(Launches(), 2);
}

TEST_F(PrivacyPolicyTest, LinksOpenTheTermsAndThePrivacyPages) {
  ASSERT_TRUE(w->LoadNow(scenes::kMainMenu));
  Gate().OpenTermsAndPolicy(1);
  Gate().OpenTermsAndPolicy(2);
  Gate().OpenTermsAndPolicy(0);
  EXPECT_EQ(url::Requests(),
            (std::vector<std::string>{"https://studio.example/p/terms-and-conditions.html",
                                      "https://studio.example/p/privacy.html",
                                      "https://studio.example/p/privacy.html"}));
}

}  // namespace
}  // namespace pf::test
