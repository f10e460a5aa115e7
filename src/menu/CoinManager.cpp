#include "menu/CoinManager.h"

#include <string>

#include "core/PrefKeys.h"
#include "menu/MenuObjects.h"
#include "platform/Log.h"

namespace pf {

void CoinManager::Awake() {
  if (!instance.valid()) instance = RefTo(this);
  prefs::WriteDefault(prefs::kCoins);
  const std::string balance = std::to_string(prefs::GetInt(prefs::kCoins));
  if (coinsText) coinsText->text = balance;
  if (coinShopText) coinShopText->text = balance;
}

void CoinManager::openCoinShop() {
  if (menu::IsShown(buySuggestionPanel)) menu::SetShown(buySuggestionPanel, false);
  if (menu::IsShown(coinShop)) return;
  log::Info(std::string("open coinshop before") + menu::BoolText(menu::IsShown(coinShop)));
  menu::SetShown(coinShop, true);
  log::Info(std::string("open coinshop after") + menu::BoolText(menu::IsShown(coinShop)));
}

void CoinManager::closeCoinShop() {
  if (menu::IsShown(unlockPanel)) menu::SetShown(unlockPanel, false);
  if (!menu::IsShown(coinShop)) return;
  log::Info(std::string("close coinshop before") + menu::BoolText(menu::IsShown(coinShop)));
  menu::SetShown(coinShop, false);
  log::Info(std::string("close coinshop after") + menu::BoolText(menu::IsShown(coinShop)));
}

}  // namespace pf
