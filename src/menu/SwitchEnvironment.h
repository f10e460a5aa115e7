#pragma once
// SwitchEnvironment: the environment screen. The open ground is free; the city
// needs 2500 coins once, after which its lock never returns. Owns: nothing;
// panels and labels are scene references. Callbacks: Awake (balance and lock),
// Update (back key).
// Invariants: a balance below the price changes no key; an unlock stores the
// flag and the new balance together and saves; the unlock itself loads no
// scene.
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/UI.h"

namespace pf {

class SwitchEnvironment : public Component {
  PF_COMPONENT(SwitchEnvironment)
 public:
  ObjectHandle ModernCityLock;
  ObjectHandle PanelParent;
  ObjectHandle BuyCityEnvironmentPanel;
  ObjectHandle BuyCoinsPanel;
  ObjectHandle UnlockSuccessfulPanel;
  Ref<Text> coinsText;
  Ref<Text> coinShopText;

  static constexpr int kCityPrice = 2500;

  void Awake() override;
  void Update() override;

  void OpenGroundEnvironment();
  void ModernCitySelected();
  void ModernCityEnvironment();
  void UnlockCity();
  void NoSelected();
  void closeButton();
  void HomeButtonClick();

  static void Describe(TypeBuilder<SwitchEnvironment>& t) {
    t.Field("ModernCityLock", &SwitchEnvironment::ModernCityLock)
        .Field("PanelParent", &SwitchEnvironment::PanelParent)
        .Field("BuyCityEnvironmentPanel", &SwitchEnvironment::BuyCityEnvironmentPanel)
        .Field("BuyCoinsPanel", &SwitchEnvironment::BuyCoinsPanel)
        .Field("UnlockSuccessfulPanel", &SwitchEnvironment::UnlockSuccessfulPanel)
        .Field("coinsText", &SwitchEnvironment::coinsText)
        .Field("coinShopText", &SwitchEnvironment::coinShopText)
        .Op("OpenGroundEnvironment", &SwitchEnvironment::OpenGroundEnvironment)
        .Op("ModernCitySelected", &SwitchEnvironment::ModernCitySelected)
        .Op("ModernCityEnvironment", &SwitchEnvironment::ModernCityEnvironment)
        .Op("UnlockCity", &SwitchEnvironment::UnlockCity)
        .Op("NoSelected", &SwitchEnvironment::NoSelected)
        .Op("closeButton", &SwitchEnvironment::closeButton)
        .Op("HomeButtonClick", &SwitchEnvironment::HomeButtonClick);
  }

 private:
  void EnterCity();
};

}  // namespace pf
