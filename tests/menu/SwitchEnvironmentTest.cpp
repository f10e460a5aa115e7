// The environment screen: the city lock, the unlock for 2500 coins, the choices and the back key.
#include <gtest/gtest.h>

#include "MenuSoundFixture.h"
#include "MenuTestScenes.h"
#include "core/PrefKeys.h"
#include "menu/SwitchEnvironment.h"
#include "platform/Analytics.h"
#include "platform/Log.h"
#include "platform/UI.h"

namespace pf {
namespace {

// Sets up the main menu with the lock, panels and texts that a SwitchEnvironment needs, then
// presses its buttons and checks preferences, panels, analytics and the active scene. Construction
// and Open are separate steps so that a test can store coins or unlock flags in between, before
// the screen first reads them. The three panels sit under one backdrop, so a panel is visible only
// while both are active.
class EnvironmentScreen {
 public:
  explicit EnvironmentScreen(test::TestWorld& w) : w_(w) {
    test::AddEmptyGameScenes(w);
    EXPECT_TRUE(w->LoadNow(scenes::kMainMenu));
    // Cleared after the menu load, because the unlock test compares the whole captured list and an
    // earlier event would break it.
    analytics::ClearCaptured();
    lock = w.Create("ModernCityLock");
    backdrop = w.Create("PanelParent");
    // Only the backdrop is switched off here. The panels' own flags are left alone, so finding
    // them off after Open shows that the screen did it.
    backdrop->SetActive(false);
    offer = w.Create("BuyCityEnvironmentPanel", backdrop);
    buyCoins = w.Create("BuyCoinsPanel", backdrop);
    success = w.Create("UnlockSuccessfulPanel", backdrop);
    coinsText = w.Add<Text>(w.Create("CoinsText"));
    shopText = w.Add<Text>(w.Create("CoinShopText"));
  }
  // The screen is first activated.
  SwitchEnvironment& Open() {
    ObjectHandle o = w_.Create("SwitchCanvas");
    // Kept inactive while the fields are filled, so that activation finds every reference in
    // place.
    o->SetActive(false);
    screen = w_.Add<SwitchEnvironment>(o);
    screen->ModernCityLock = lock;
    screen->PanelParent = backdrop;
    screen->BuyCityEnvironmentPanel = offer;
    screen->BuyCoinsPanel = buyCoins;
    screen->UnlockSuccessfulPanel = success;
    screen->coinsText = RefTo(coinsText);
    screen->coinShopText = RefTo(shopText);
    o->SetActive(true);
    w_.Frame();
    return *screen;
  }
  // Unlike activeSelf, this is false for a panel whose own flag is on while the backdrop is
  // hidden.
  bool Shown(ObjectHandle o) const { return o->activeInHierarchy(); }

  ObjectHandle lock, backdrop, offer, buyCoins, success;
  Text* coinsText = nullptr;
  Text* shopText = nullptr;
  SwitchEnvironment* screen = nullptr;

 private:
  // Held by reference, so the world must outlive this object; the tests declare their fixture
  // first.
  test::TestWorld& w_;
};

TEST(SwitchEnvironmentTest, FreshInstallLocksTheCityAndSaves) {
  test::MenuSoundFixture f;
  EnvironmentScreen s(f.w);
  s.Open();
  // Shows that the 0 was really written; the value check alone could also pass on a default.
  EXPECT_TRUE(prefs::HasKey(prefs::kModernCityUnlocked));
  EXPECT_EQ(prefs::GetInt(prefs::kModernCityUnlocked), 0);
  EXPECT_GT(f.prefs->saves, 0);
  EXPECT_TRUE(s.lock->activeSelf());
  EXPECT_FALSE(s.offer->activeSelf());
  EXPECT_FALSE(s.buyCoins->activeSelf());
  EXPECT_FALSE(s.success->activeSelf());
  EXPECT_EQ(s.coinsText->text, "0");
}

struct UnlockCase {
  const char* name;
  int coins;
  bool unlocks;
  int coinsAfter;
};

class CityUnlockTest : public ::testing::TestWithParam<UnlockCase> {};

TEST_P(CityUnlockTest, PriceIs2500) {
  const UnlockCase& c = GetParam();
  test::MenuSoundFixture f;
  EnvironmentScreen s(f.w);
  prefs::SetInt(prefs::kCoins, c.coins);
  SwitchEnvironment& screen = s.Open();
  screen.ModernCitySelected();
  ASSERT_TRUE(s.Shown(s.offer)) << "a locked city offers the unlock";
  // Taken after Open, which itself saves on a fresh install, so that only saves made by UnlockCity
  // count.
  const int saves = f.prefs->saves;
  screen.UnlockCity();

  EXPECT_EQ(prefs::GetInt(prefs::kCoins), c.coinsAfter);
  EXPECT_EQ(prefs::GetInt(prefs::kModernCityUnlocked), c.unlocks ? 1 : 0);
  EXPECT_FALSE(s.offer->activeSelf());
  EXPECT_EQ(s.buyCoins->activeSelf(), !c.unlocks);
  EXPECT_EQ(s.success->activeSelf(), c.unlocks);
  EXPECT_EQ(s.lock->activeSelf(), !c.unlocks);
  EXPECT_TRUE(s.backdrop->activeSelf()) << "the backdrop stays for the next panel";
  // The event and both texts carry the balance left after paying: 3000 coins give "500", and
  // exactly 2500 give "0".
  if (c.unlocks) {
    EXPECT_GT(f.prefs->saves, saves);
    EXPECT_EQ(s.coinsText->text, std::to_string(c.coinsAfter));
    EXPECT_EQ(s.shopText->text, std::to_string(c.coinsAfter));
    const analytics::Event expected{"ModernCity_Unlocked",
                                    {{"unlocked_new_env", std::to_string(c.coinsAfter)}}};
    EXPECT_EQ(analytics::Captured(), std::vector<analytics::Event>{expected});
  } else {
    EXPECT_EQ(f.prefs->saves, saves) << "nothing is stored";
    EXPECT_TRUE(analytics::Captured().empty());
  }
  // A requested scene load shows only after a frame; without this one, a wrong load would go
  // unnoticed.
  f.w.Frame();
  EXPECT_EQ(scene::ActiveSceneIndex(), scenes::kMainMenu) << "the unlock loads no scene";
}

// The cases sit on both sides of the price: 2499 is one coin short and stays untouched, while 2500
// is just enough and drops to 0.
INSTANTIATE_TEST_SUITE_P(Balances, CityUnlockTest,
                         ::testing::Values(UnlockCase{"Coins2499", 2499, false, 2499},
                                           UnlockCase{"Coins2500", 2500, true, 0},
                                           UnlockCase{"Coins3000", 3000, true, 500}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(SwitchEnvironmentTest, UnlockedCityStaysUnlockedAndIsEntered) {
  test::MenuSoundFixture f;
  EnvironmentScreen s(f.w);
  prefs::SetInt(prefs::kModernCityUnlocked, 1);
  // Preset to 1 so that the later 0 proves that choosing the city clears the other choice.
  prefs::SetInt(prefs::kOpenGround, 1);
  SwitchEnvironment& screen = s.Open();
  EXPECT_FALSE(s.lock->activeSelf());
  screen.ModernCitySelected();
  f.w.Frame();
  EXPECT_EQ(scene::ActiveSceneIndex(), scenes::kCityList);
  EXPECT_EQ(prefs::GetInt(prefs::kModernCity), 1);
  EXPECT_EQ(prefs::GetInt(prefs::kOpenGround), 0);
  EXPECT_TRUE(log::Contains("Modern---------------"));
}

TEST(SwitchEnvironmentTest, ShownLockBlocksTheCityEvenWhenUnlocked) {
  test::MenuSoundFixture f;
  EnvironmentScreen s(f.w);
  prefs::SetInt(prefs::kModernCityUnlocked, 1);
  SwitchEnvironment& screen = s.Open();
  // Sets the lock object against the stored flag: the city is unlocked in the preferences, yet the
  // visible lock decides and no choice is written.
  s.lock->SetActive(true);
  screen.ModernCitySelected();
  f.w.Frame();
  EXPECT_EQ(scene::ActiveSceneIndex(), scenes::kMainMenu);
  EXPECT_FALSE(prefs::HasKey(prefs::kModernCity));
}

TEST(SwitchEnvironmentTest, OpenGroundAndTheDirectCityButton) {
  test::MenuSoundFixture f;
  EnvironmentScreen s(f.w);
  SwitchEnvironment& screen = s.Open();
  screen.OpenGroundEnvironment();
  f.w.Frame();
  EXPECT_EQ(scene::ActiveSceneIndex(), scenes::kOpenGroundList);
  EXPECT_EQ(prefs::GetInt(prefs::kOpenGround), 1);
  EXPECT_EQ(prefs::GetInt(prefs::kModernCity), 0);

  // The first screen went away with the menu scene when the list was loaded, so a second one loads
  // the menu again and rebuilds everything. The stored unlock flag is still 0, which shows that
  // this button enters the city without asking for it.
  EnvironmentScreen again(f.w);
  again.Open().ModernCityEnvironment();  // no unlock test
  f.w.Frame();
  EXPECT_EQ(scene::ActiveSceneIndex(), scenes::kCityList);
  EXPECT_EQ(prefs::GetInt(prefs::kModernCityUnlocked), 0);
}

TEST(SwitchEnvironmentTest, BackKeyStepsFromCoinPanelToOfferToMenu) {
  test::MenuSoundFixture f;
  EnvironmentScreen s(f.w);
  // 10 coins are below the price, so UnlockCity leads to the coin panel, the deepest point of the
  // back path.
  prefs::SetInt(prefs::kCoins, 10);
  SwitchEnvironment& screen = s.Open();
  screen.ModernCitySelected();
  screen.UnlockCity();
  ASSERT_TRUE(s.Shown(s.buyCoins));

  test::PressBack(f.w);
  EXPECT_TRUE(s.Shown(s.offer));
  EXPECT_FALSE(s.buyCoins->activeSelf());
  test::PressBack(f.w);
  EXPECT_FALSE(s.offer->activeSelf());
  EXPECT_FALSE(s.backdrop->activeSelf());
  // The main menu is already the active scene, so its index cannot reveal a reload. The handle
  // can: it turns invalid once the screen's object is destroyed with the old scene.
  const ObjectHandle screenObject = screen.gameObject();
  f.w.Frame();
  ASSERT_TRUE(screenObject.valid()) << "closing the offer loads no scene";
  test::PressBack(f.w);
  f.w.Frame();
  EXPECT_FALSE(screenObject.valid()) << "the main menu was loaded again";
}

TEST(SwitchEnvironmentTest, NoAndCloseButtons) {
  test::MenuSoundFixture f;
  EnvironmentScreen s(f.w);
  // Enough for the price, so the second visit ends on the success panel, which closeButton must
  // hide together with the backdrop.
  prefs::SetInt(prefs::kCoins, 2600);
  SwitchEnvironment& screen = s.Open();
  screen.ModernCitySelected();
  screen.NoSelected();
  EXPECT_FALSE(s.backdrop->activeSelf());
  EXPECT_FALSE(s.offer->activeSelf());
  screen.ModernCitySelected();
  screen.UnlockCity();
  screen.closeButton();
  EXPECT_FALSE(s.backdrop->activeSelf());
  EXPECT_FALSE(s.success->activeSelf());
  const ObjectHandle screenObject = screen.gameObject();
  screen.HomeButtonClick();
  f.w.Frame();
  EXPECT_FALSE(screenObject.valid());
}

}  // namespace
}  // namespace pf
