/*
 * Runs the environment choice and the city purchase on preferences that hold the coin balance, the
 * unlock flag and the chosen environment. Choosing the city enters it or raises the purchase
 * panel; buying from there leads to the success panel or, when coins are short, to the coin shop.
 * Choosing an environment stores its flags and then changes scene.
 */
#include "menu/SwitchEnvironment.h"

#include <string>

#include "core/PrefKeys.h"
#include "core/SceneObjects.h"
#include "core/Scenes.h"
#include "platform/Analytics.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace pf {

using objects::IsShown;
using objects::SetLabel;
using objects::SetShown;

void SwitchEnvironment::Awake() {
  SetLabel(coinsText, prefs::GetInt(prefs::kCoins));
  SetShown(BuyCoinsPanel, false);
  SetShown(UnlockSuccessfulPanel, false);
  SetShown(BuyCityEnvironmentPanel, false);
  // Only a stored 1 counts as unlocked; a missing key or any other value is written back as 0 and
  // the lock is shown.
  if (prefs::HasKey(prefs::kModernCityUnlocked) && prefs::GetInt(prefs::kModernCityUnlocked) == 1) {
    SetShown(ModernCityLock, false);
  } else {
    prefs::SetInt(prefs::kModernCityUnlocked, 0);
    SetShown(ModernCityLock, true);
    prefs::Save();
  }
}

void SwitchEnvironment::Update() {
  if (!Input::GetKeyDown(Key::kEscape)) return;
  // The coin shop is tested first, so back undoes one step at a time: from the shop to the
  // purchase panel, from there to no panel, and only then to the main menu.
  if (IsShown(BuyCoinsPanel)) {
    SetShown(PanelParent, true);
    SetShown(BuyCityEnvironmentPanel, true);
    SetShown(BuyCoinsPanel, false);
  } else if (!IsShown(BuyCityEnvironmentPanel)) {
    scene::LoadScene(scenes::kMainMenu);
  } else {
    SetShown(BuyCityEnvironmentPanel, false);
    SetShown(PanelParent, false);
  }
}

void SwitchEnvironment::OpenGroundEnvironment() {
  prefs::SetInt(prefs::kModernCity, 0);
  prefs::SetInt(prefs::kOpenGround, 1);
  scene::LoadScene(scenes::kOpenGroundList);
}

void SwitchEnvironment::EnterCity() {
  // The two flags are written as a pair before the load, leaving exactly one of them at 1, as
  // OpenGroundEnvironment does the other way round.
  prefs::SetInt(prefs::kOpenGround, 0);
  prefs::SetInt(prefs::kModernCity, 1);
  scene::LoadScene(scenes::kCityList);
  log::Info("Modern---------------");
}

void SwitchEnvironment::ModernCitySelected() {
  if (prefs::GetInt(prefs::kModernCityUnlocked) != 1) {
    SetShown(PanelParent, true);
    SetShown(BuyCityEnvironmentPanel, true);
    return;
  }
  if (IsShown(ModernCityLock)) return;
  EnterCity();
}

void SwitchEnvironment::ModernCityEnvironment() {
  EnterCity();
}

void SwitchEnvironment::UnlockCity() {
  const int balance = prefs::GetInt(prefs::kCoins);
  // A balance of exactly 2500 is enough and leaves 0, while 2499 swaps the purchase panel for the
  // coin shop.
  if (balance < kCityPrice) {
    SetShown(BuyCityEnvironmentPanel, false);
    SetShown(BuyCoinsPanel, true);
    return;
  }
  prefs::SetInt(prefs::kModernCityUnlocked, 1);
  prefs::SetInt(prefs::kCoins, balance - kCityPrice);
  prefs::Save();
  const std::string shown = std::to_string(prefs::GetInt(prefs::kCoins));
  SetLabel(coinsText, shown);
  SetLabel(coinShopText, shown);
  SetShown(ModernCityLock, false);
  SetShown(BuyCityEnvironmentPanel, false);
  SetShown(UnlockSuccessfulPanel, true);
  analytics::LogEvent("ModernCity_Unlocked",
                      {{"unlocked_new_env", std::to_string(prefs::GetInt(prefs::kCoins))}});
}

void SwitchEnvironment::NoSelected() {
  SetShown(PanelParent, false);
  SetShown(BuyCityEnvironmentPanel, false);
  SetShown(BuyCoinsPanel, false);
  SetShown(UnlockSuccessfulPanel, false);
}

void SwitchEnvironment::closeButton() {
  SetShown(PanelParent, false);
  SetShown(UnlockSuccessfulPanel, false);
}

void SwitchEnvironment::HomeButtonClick() {
  scene::LoadScene(scenes::kMainMenu);
}

}  // namespace pf
