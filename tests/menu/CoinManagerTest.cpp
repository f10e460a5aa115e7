// The wallet key, the coin panel and the level scenes' balance label.
#include <gtest/gtest.h>

#include "MenuSoundFixture.h"
#include "core/PrefKeys.h"
#include "level/inGameCoinManager.h"
#include "menu/CoinManager.h"
#include "platform/Log.h"
#include "platform/UI.h"

namespace pf {
namespace {

// Builds a coin shop around one manager. The manager's object stays inactive until its fields are
// set, because its startup already writes the balance to the labels. The shop starts hidden while
// the suggestion and unlock panels start visible, so the tests can see opening hide the first and
// closing hide the second.
struct CoinPanel {
  explicit CoinPanel(test::TestWorld& w) {
    coinShop = w.Create("CoinShop");
    coinShop->SetActive(false);
    suggestion = w.Create("BuySuggestion");
    unlock = w.Create("UnlockPanel");
    ObjectHandle o = w.Create("CoinManager");
    o->SetActive(false);
    manager = w.Add<CoinManager>(o);
    manager->coinShop = coinShop;
    manager->buySuggestionPanel = suggestion;
    manager->unlockPanel = unlock;
    manager->coinsText = RefTo(w.Add<Text>(w.Create("Coins")));
    manager->coinShopText = RefTo(w.Add<Text>(w.Create("ShopCoins")));
    o->SetActive(true);
  }
  ObjectHandle coinShop, suggestion, unlock;
  CoinManager* manager = nullptr;
};

class CoinManagerTest : public ::testing::Test {
 protected:
  // The instance is static and would still refer to the manager of the previous test, which keeps
  // a new one from registering.
  void SetUp() override { CoinManager::instance = {}; }
  test::MenuSoundFixture f;
};

TEST_F(CoinManagerTest, CreatesTheWalletAndShowsTheBalance) {
  CoinPanel first(f.w);
  EXPECT_TRUE(prefs::HasKey(prefs::kCoins));
  EXPECT_EQ(prefs::GetInt(prefs::kCoins), 0);
  EXPECT_EQ(f.prefs->saves, 1);
  EXPECT_EQ(first.manager->coinsText->text, "0");
  EXPECT_EQ(CoinManager::instance.get(), first.manager);

  // Changing the balance between the two panels shows that the second reads the stored value and
  // neither resets nor saves it.
  prefs::SetInt(prefs::kCoins, 1234);
  CoinPanel second(f.w);
  EXPECT_EQ(second.manager->coinShopText->text, "1234");
  EXPECT_EQ(f.prefs->saves, 1) << "an existing balance is only shown";
  EXPECT_EQ(CoinManager::instance.get(), first.manager) << "the live instance stays registered";
}

TEST_F(CoinManagerTest, OpenAndCloseLogTheirStates) {
  CoinPanel p(f.w);
  p.manager->openCoinShop();
  EXPECT_TRUE(p.coinShop->activeSelf());
  EXPECT_FALSE(p.suggestion->activeSelf());
  EXPECT_TRUE(log::Contains("open coinshop beforeFalse"));
  EXPECT_TRUE(log::Contains("open coinshop afterTrue"));
  // Clearing the log separates the second call's messages from the first's.
  log::ClearCaptured();
  p.manager->openCoinShop();
  EXPECT_FALSE(log::Contains("open coinshop beforeTrue")) << "already open: nothing more";

  p.manager->closeCoinShop();
  EXPECT_FALSE(p.coinShop->activeSelf());
  EXPECT_FALSE(p.unlock->activeSelf());
  EXPECT_TRUE(log::Contains("close coinshop beforeTrue"));
  EXPECT_TRUE(log::Contains("close coinshop afterFalse"));
  log::ClearCaptured();
  p.manager->closeCoinShop();
  EXPECT_TRUE(log::Captured().empty());
}

TEST_F(CoinManagerTest, LevelLabelShowsTheBalance) {
  prefs::SetInt(prefs::kCoins, 77);
  auto* label = f.w.Add<inGameCoinManager>(f.w.Create("CoinValue"));
  // The label is assigned after the component was added to an active object, so the balance has to
  // be written during the frame that follows, not on adding.
  label->coinValue = RefTo(f.w.Add<Text>(f.w.Create("Label")));
  f.w.Frame();
  EXPECT_EQ(label->coinValue->text, "77");
}

}  // namespace
}  // namespace pf
