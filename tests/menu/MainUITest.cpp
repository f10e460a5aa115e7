// The main menu: what the back key closes with each combination of open panels, the sound switch,
// the drawer, the page links and the two ways to quit.
#include <gtest/gtest.h>

#include "MenuSoundFixture.h"
#include "MenuTestScenes.h"
#include "core/PrefKeys.h"
#include "menu/CoinManager.h"
#include "menu/MainUI.h"
#include "platform/Animation.h"
#include "platform/Log.h"
#include "platform/QuitPlugin.h"
#include "platform/Services.h"
#include "platform/Url.h"

namespace pf {
namespace {

// Stand-ins for the start-up components whose panels cover the menu; the menu reads their panels
// by class and field name, as it reads the real ones.
class LaunchAds : public Component {
  // The class name is part of the lookup, so it must stay as it is. A component the menu does not
  // find counts as a hidden panel, and the tests with a loading canvas would fail.
  PF_COMPONENT(LaunchAds)
 public:
  ObjectHandle LoadingCanvas;
  static void Describe(TypeBuilder<LaunchAds>& t) {
    // The string is the name the menu looks the field up by; it has to match the real component's
    // field, not just the member here.
    t.Field("LoadingCanvas", &LaunchAds::LoadingCanvas);
  }
};
class PrivacyPolicy : public Component {
  PF_COMPONENT(PrivacyPolicy)
 public:
  ObjectHandle privacypolicy;
  static void Describe(TypeBuilder<PrivacyPolicy>& t) {
    t.Field("privacypolicy", &PrivacyPolicy::privacypolicy);
  }
};

class MainMenuFixture : public test::MenuSoundFixture {
 public:
  // Leaves the menu inactive so that a test can still store settings or add references before Open
  // starts it. Without the startup panels, loadingCanvas and privacyPanel stay unset and must not
  // be used.
  explicit MainMenuFixture(bool withStartupPanels = true) {
    CoinManager::instance = {};
    log::ClearCaptured();
    exitPanel = Panel("ExitPanel");
    rewardPanel = Panel("RewardPanel");
    coinShop = Panel("CoinShop");
    soundOn = w.Create("SoundOn");
    soundOff = w.Create("SoundOff");
    w.Add<CoinManager>(w.Create("CoinManager"))->coinShop = coinShop;
    if (withStartupPanels) {
      loadingCanvas = Panel("LoadingCanvas");
      privacyPanel = Panel("PrivacyPanel");
      w.Add<LaunchAds>(w.Create("LaunchAds"))->LoadingCanvas = loadingCanvas;
      w.Add<PrivacyPolicy>(w.Create("PrivacyPolicy"))->privacypolicy = privacyPanel;
    }
    // Clicks and panel sounds get separate sources, so a test can tell from the source which of
    // the two was played.
    clicks = Source(w.Create("ClickSource"), "click");
    panelSource = Source(w.Create("PanelSource"), "panel");
    drawer = w.Add<Animator>(w.Create("Drawer"));
    drawer->booleans = {"disp"};
    ObjectHandle o = w.Create("MainUI");
    o->SetActive(false);
    menu = w.Add<MainUI>(o);
    menu->exitPanel = exitPanel;
    menu->RewardPanel = rewardPanel;
    // The music object is not created here but looked up by name, so it has to exist before this
    // constructor body runs.
    menu->bgsound = scene::Find("bgSound");
    menu->soundon = soundOn;
    menu->soundoff = soundOff;
    menu->totalaudiosourses = {RefTo(clicks), RefTo(panelSource)};
    menu->buttonClickSound = "click";
    menu->panelsound = "panel";
    menu->settingAnimator = RefTo(drawer);
    menu->termsUrl = "https://studio.example/p/terms-and-conditions.html";
    menu->privacyUrl = "https://studio.example/p/privacy-this-privacy-policy-governs.html";
  }
  // Enters the menu: creation and first frame.
  MainMenuFixture& Open() {
    menu->object().SetActive(true);
    w.Frame();
    return *this;
  }
  // Makes a panel that starts hidden, so a test has to show the ones it wants open.
  ObjectHandle Panel(const char* name) {
    ObjectHandle p = w.Create(name);
    p->SetActive(false);
    return p;
  }

  ObjectHandle exitPanel, rewardPanel, coinShop, loadingCanvas, privacyPanel, soundOn, soundOff;
  AudioSource* clicks = nullptr;
  AudioSource* panelSource = nullptr;
  Animator* drawer = nullptr;
  MainUI* menu = nullptr;
};

struct BackCase {
  const char* name;
  // Shown before the press: exit, reward, coin, loading canvas, privacy panel.
  bool exit, reward, coin, loading, privacy;
  // Shown after it.
  bool exitAfter, rewardAfter, coinAfter;
  bool panelSound;
  bool coinLog;
};

class MainMenuBackKeyTest : public ::testing::TestWithParam<BackCase> {};

// Panels are set after the menu has started and the log is cleared just before the press, so the
// expectations cover the effect of the key alone.
TEST_P(MainMenuBackKeyTest, OnePressClosesWhatTheRulesSay) {
  const BackCase& c = GetParam();
  MainMenuFixture f;
  f.Open();
  f.exitPanel->SetActive(c.exit);
  f.rewardPanel->SetActive(c.reward);
  f.coinShop->SetActive(c.coin);
  f.loadingCanvas->SetActive(c.loading);
  f.privacyPanel->SetActive(c.privacy);
  log::ClearCaptured();
  test::PressBack(f.w);
  EXPECT_EQ(f.exitPanel->activeSelf(), c.exitAfter);
  EXPECT_EQ(f.rewardPanel->activeSelf(), c.rewardAfter);
  EXPECT_EQ(f.coinShop->activeSelf(), c.coinAfter);
  EXPECT_EQ(f.loadingCanvas->activeSelf(), c.loading) << "the key never closes the loading canvas";
  EXPECT_EQ(f.privacyPanel->activeSelf(), c.privacy) << "the key never closes the privacy gate";
  EXPECT_EQ(f.OneShots(*f.panelSource),
            c.panelSound ? std::vector<std::string>{"panel"} : std::vector<std::string>{});
  EXPECT_EQ(log::Contains("coins panel is active"), c.coinLog);
}

// The coin shop closes whenever it is open, whatever else is shown. Of the other two, an open exit
// panel closes first and keeps the reward panel up, so ExitRewardCoin ends with just the reward
// panel. The exit confirmation appears, with its sound, when nothing at all is shown; a loading
// canvas or privacy panel is enough to prevent it.
INSTANTIATE_TEST_SUITE_P(
    Panels, MainMenuBackKeyTest,
    ::testing::Values(
        //        name                  exit  rew   coin  load  priv  exit' rew'  coin' sound log
        BackCase{"NothingOpen", false, false, false, false, false, true, false, false, true, false},
        BackCase{"Exit", true, false, false, false, false, false, false, false, false, false},
        BackCase{"Reward", false, true, false, false, false, false, false, false, false, false},
        BackCase{"Coin", false, false, true, false, false, false, false, false, false, true},
        BackCase{"ExitAndReward", true, true, false, false, false, false, true, false, false,
                 false},
        BackCase{"ExitAndCoin", true, false, true, false, false, false, false, false, false, true},
        BackCase{"RewardAndCoin", false, true, true, false, false, false, false, false, false,
                 true},
        BackCase{"ExitRewardCoin", true, true, true, false, false, false, true, false, false, true},
        BackCase{"LoadingCanvas", false, false, false, true, false, false, false, false, false,
                 false},
        BackCase{"PrivacyPanel", false, false, false, false, true, false, false, false, false,
                 false},
        BackCase{"LoadingAndCoin", false, false, true, true, false, false, false, false, false,
                 true},
        BackCase{"PrivacyAndReward", false, true, false, false, true, false, false, false, false,
                 false},
        BackCase{"AllOpen", true, true, true, true, true, false, true, false, false, true}),
    [](const auto& row) { return std::string(row.param.name); });

// The wait between the presses lets the first panel sound run out and drop from the recorded
// one-shots. An empty list at the end then proves that hiding the confirmation played nothing.
TEST(MainMenuBackKeySequenceTest, SecondPressHidesTheConfirmationWithoutSound) {
  MainMenuFixture f;
  f.Open();
  test::PressBack(f.w);
  ASSERT_TRUE(f.exitPanel->activeSelf());
  f.w.Seconds(31.0);  // the panel sound has ended
  test::PressBack(f.w);
  EXPECT_FALSE(f.exitPanel->activeSelf());
  EXPECT_TRUE(f.OneShots(*f.panelSource).empty());
}

TEST(MainMenuBackKeySequenceTest, AbsentStartupComponentsCountAsHidden) {
  // No startup component exists in this world, so the press has to behave as in the NothingOpen
  // case and bring up the exit panel.
  MainMenuFixture f(false);
  f.Open();
  test::PressBack(f.w);
  EXPECT_TRUE(f.exitPanel->activeSelf());
}

// Holds the stored setting before the start, then the setting and the audible state after the
// start and after one press. The two are kept apart because a change of the number need not change
// what is heard.
struct SoundCase {
  const char* name;
  int stored;  // -1: absent
  int afterStart;
  bool onAtStart;
  int afterPress;
  bool onAfterPress;
};

// The two icons are always opposite, and the music and both effect sources share one volume, so a
// single flag describes the whole state.
void ExpectSound(MainMenuFixture& f, bool on, const char* when) {
  EXPECT_EQ(f.soundOn->activeSelf(), on) << when;
  EXPECT_EQ(f.soundOff->activeSelf(), !on) << when;
  const float volume = on ? 1.0f : 0.0f;
  EXPECT_EQ(f.music->volume, volume) << when;
  EXPECT_EQ(f.clicks->volume, volume) << when;
  EXPECT_EQ(f.panelSource->volume, volume) << when;
  // Muting is by volume: the music keeps playing underneath.
  EXPECT_TRUE(f.music->isPlaying()) << when;
}

class MainMenuSoundTest : public ::testing::TestWithParam<SoundCase> {};

TEST_P(MainMenuSoundTest, StartUpAndTheSoundButton) {
  const SoundCase& c = GetParam();
  MainMenuFixture f;
  // The setting is read when the menu starts, so it has to be stored before Open. A negative value
  // leaves the key absent, and the menu then writes 1 itself.
  if (c.stored >= 0) prefs::SetInt(prefs::kSU, c.stored);
  f.Open();
  EXPECT_EQ(prefs::GetInt(prefs::kSU), c.afterStart);
  ExpectSound(f, c.onAtStart, "at start");
  const int savesBefore = f.prefs->saves;
  // The toggle compares with 1: a stored 2 is not 1, so the press writes 1 and the sound stays on,
  // while a stored 1 becomes 0.
  f.menu->soundcheck();
  f.w.Frame();
  EXPECT_EQ(prefs::GetInt(prefs::kSU), c.afterPress);
  ExpectSound(f, c.onAfterPress, "after the press");
  // The test asks for more saves than before and not for an exact number, so further saves by the
  // menu do not break it.
  EXPECT_GT(f.prefs->saves, savesBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Stored, MainMenuSoundTest,
    ::testing::Values(SoundCase{"FreshInstall", -1, 1, true, 0, false},
                      SoundCase{"On", 1, 1, true, 0, false}, SoundCase{"Off", 0, 0, false, 1, true},
                      // Non-zero starts on, but only 1 counts as on for the toggle.
                      SoundCase{"Two", 2, 2, true, 1, true}),
    [](const auto& row) { return std::string(row.param.name); });

// No frame runs between or after the presses, so the setting, icons and volumes have to change
// inside soundcheck itself.
TEST(MainMenuSoundSequenceTest, TogglingTwiceReturnsAndSavesEachTime) {
  MainMenuFixture f;
  f.Open();
  int saves = f.prefs->saves;
  f.menu->soundcheck();
  EXPECT_GT(f.prefs->saves, saves);
  saves = f.prefs->saves;
  f.menu->soundcheck();
  EXPECT_GT(f.prefs->saves, saves);
  EXPECT_EQ(prefs::GetInt(prefs::kSU), 1);
  ExpectSound(f, true, "after two presses");
}

TEST(MainMenuSoundSequenceTest, ClickAndPanelSoundsUseTheirSources) {
  MainMenuFixture f;
  f.Open();
  f.menu->makeButtonClickSound();
  f.menu->mainpanelsound();
  EXPECT_EQ(f.OneShots(*f.clicks), std::vector<std::string>{"click"});
  EXPECT_EQ(f.OneShots(*f.panelSource), std::vector<std::string>{"panel"});
}

TEST(MainMenuTest, SettingsDrawerTogglesWithAClick) {
  MainMenuFixture f;
  f.Open();
  f.menu->settingButtonClicked();
  EXPECT_TRUE(f.drawer->GetBool("disp"));
  f.menu->settingButtonClicked();
  EXPECT_FALSE(f.drawer->GetBool("disp"));
  // Opening and closing the drawer both click, hence two one-shots for two calls.
  EXPECT_EQ(f.OneShots(*f.clicks).size(), 2u);
}

TEST(MainMenuTest, PageLinksOpenTheConfiguredAddresses) {
  MainMenuFixture f;
  f.Open();
  url::ClearRequests();
  f.menu->TermsAndPolicy(1);
  f.menu->TermsAndPolicy(2);
  // Argument 1 opens the terms; 2 and 0 both open the privacy page, so that page is also the
  // answer to a value without a page of its own.
  f.menu->TermsAndPolicy(0);
  EXPECT_EQ(url::Requests(),
            (std::vector<std::string>{f.menu->termsUrl, f.menu->privacyUrl, f.menu->privacyUrl}));
  // A bad setting is refused, never opened.
  f.menu->termsUrl = "file:///etc/passwd";
  f.menu->TermsAndPolicy(1);
  // The count stays at the three requests made above, so the refused address has left no trace in
  // the list.
  EXPECT_EQ(url::Requests().size(), 3u);
}

// The two buttons take different ways out: QuitApplication calls the plugin and leaves the
// application's own quit request unset, and quiteGame sets that request. The captured plugin calls
// are cleared first so that earlier ones do not count.
TEST(MainMenuTest, QuitButtons) {
  MainMenuFixture f;
  f.Open();
  quitplugin::ClearCaptured();
  f.menu->QuitApplication();
  EXPECT_EQ(quitplugin::Captured(), (std::vector<std::string>{"Instance", "AN_Exit"}));
  EXPECT_TRUE(log::Contains("Working............"));
  EXPECT_FALSE(app::quitRequested());
  f.menu->quiteGame();
  EXPECT_TRUE(app::quitRequested());
}

TEST(MainMenuTest, NavigationAndRegistration) {
  MainMenuFixture f;
  // The scenes have to be registered before play, which opens one of them by its index.
  test::AddEmptyGameScenes(f.w);
  ObjectHandle switchCanvas = f.Panel("SwitchCanvas");
  // Set before Open, while the menu is still inactive, like the references in the fixture.
  f.menu->SwitchCanvas = switchCanvas;
  f.Open();
  EXPECT_EQ(MainUI::instance.get(), f.menu);
  EXPECT_EQ(f.music->object().sceneIndex(), -1) << "the music survives scene loads";
  f.menu->SelectEnvironment();
  EXPECT_TRUE(switchCanvas->activeSelf());
  EXPECT_FALSE(f.menu->object().activeSelf());
  // The menu object is already inactive here, since choosing the environment has swapped it for
  // the other canvas. The call still has to request the city list, which is active after the next
  // frame.
  f.menu->play();
  f.w.Frame();
  EXPECT_EQ(scene::ActiveSceneIndex(), scenes::kCityList);
}

}  // namespace
}  // namespace pf
