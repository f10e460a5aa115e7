#pragma once
// CoinManager: the main menu's coin panel and balance labels; creates the
// wallet key. Owns: nothing; panels and labels are scene references. Callbacks:
// Awake. Invariant: `instance` is the first live coin panel controller; a later
// copy does not replace it while it exists. "Coins" exists once any copy has
// been created.
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/UI.h"

namespace pf {

class CoinManager : public Component {
  PF_COMPONENT(CoinManager)
 public:
  static inline Ref<CoinManager> instance;

  Ref<Text> coinsText;
  Ref<Text> coinShopText;
  ObjectHandle coinShop;
  ObjectHandle buySuggestionPanel;
  ObjectHandle unlockPanel;

  void Awake() override;

  void openCoinShop();
  void closeCoinShop();

  static void Describe(TypeBuilder<CoinManager>& t) {
    t.Field("coinsText", &CoinManager::coinsText)
        .Field("coinShopText", &CoinManager::coinShopText)
        .Field("coinShop", &CoinManager::coinShop)
        .Field("buySuggestionPanel", &CoinManager::buySuggestionPanel)
        .Field("unlockPanel", &CoinManager::unlockPanel)
        .Op("openCoinShop", &CoinManager::openCoinShop)
        .Op("closeCoinShop", &CoinManager::closeCoinShop);
  }
};

}  // namespace pf
