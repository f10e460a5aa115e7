/*
 * Fills both balance labels from the store at creation, then opens and closes the coin shop panel.
 * Opening also hides the buy suggestion and closing also hides the unlock panel, and both do so
 * before the early return, even if the shop is already in the wanted state.
 */
#include "menu/CoinManager.h"

#include <string>

#include "core/PrefKeys.h"
#include "core/SceneObjects.h"
#include "menu/MenuObjects.h"
#include "platform/Log.h"

namespace pf {

void CoinManager::Awake() {
  if (!instance.valid()) instance = RefTo(this);
  // Every copy does this, registered or not, and before the read below.
  prefs::WriteDefault(prefs::kCoins);
  const std::string balance = std::to_string(prefs::GetInt(prefs::kCoins));
  objects::SetLabel(coinsText, balance);
  objects::SetLabel(coinShopText, balance);
}

void CoinManager::openCoinShop() {
  if (objects::IsShown(buySuggestionPanel)) objects::SetShown(buySuggestionPanel, false);
  if (objects::IsShown(coinShop)) return;
  log::Info(std::string("open coinshop before") + menu::BoolText(objects::IsShown(coinShop)));
  objects::SetShown(coinShop, true);
  log::Info(std::string("open coinshop after") + menu::BoolText(objects::IsShown(coinShop)));
}

void CoinManager::closeCoinShop() {
  if (objects::IsShown(unlockPanel)) objects::SetShown(unlockPanel, false);
  if (!objects::IsShown(coinShop)) return;
  log::Info(std::string("close coinshop before") + menu::BoolText(objects::IsShown(coinShop)));
  objects::SetShown(coinShop, false);
  log::Info(std::string("close coinshop after") + menu::BoolText(objects::IsShown(coinShop)));
}

}  // namespace pf
