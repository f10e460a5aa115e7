#pragma once
// UiGamaManager: a menu screen whose level buttons show a loading panel for a
// fixed time and then open the open-ground level list; shows the update panel
// once when asked through "RHome". Owns: nothing; all objects are scene
// references. Callbacks: Awake, Start, Update (back key). Invariant: `instance`
// is the screen that ran its first frame last; never cleared.
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/UI.h"

namespace pf {

class UiGamaManager : public Component {
  PF_COMPONENT(UiGamaManager)
 public:
  static inline Ref<UiGamaManager> instance;

  ObjectHandle waterFlowParticles;
  ObjectHandle updatePanel;
  ObjectHandle levelPanel;
  ObjectHandle loadingPanel;
  ObjectHandle exitPanel;
  // Declared for the screen's layout; no operation touches them.
  Ref<Text> totalCoinsText;
  Ref<Text> totalGemsText;
  ObjectHandle gemsErrorPopUp;
  ObjectHandle coinsErrorPopUp;

  // Game seconds the loading panel stays up before the level list opens.
  static constexpr double kLoadingSeconds = 6.0;

  void Awake() override;
  void Start() override;
  void Update() override;

  void checkReturnHome();
  void levelButtonClicked(int level);
  void levelNextButton();
  Routine loadGameScene();
  void quitGame();

  static void Describe(TypeBuilder<UiGamaManager>& t) {
    t.Field("waterFlowParticles", &UiGamaManager::waterFlowParticles)
        .Field("updatePanel", &UiGamaManager::updatePanel)
        .Field("levelPanel", &UiGamaManager::levelPanel)
        .Field("loadingPanel", &UiGamaManager::loadingPanel)
        .Field("exitPanel", &UiGamaManager::exitPanel)
        .Field("totalCoinsText", &UiGamaManager::totalCoinsText)
        .Field("totalGemsText", &UiGamaManager::totalGemsText)
        .Field("gemsErrorPopUp", &UiGamaManager::gemsErrorPopUp)
        .Field("coinsErrorPopUp", &UiGamaManager::coinsErrorPopUp)
        .Op("checkReturnHome", &UiGamaManager::checkReturnHome)
        .Op("levelButtonClicked", &UiGamaManager::levelButtonClicked)
        .Op("levelNextButton", &UiGamaManager::levelNextButton)
        .Op("quitGame", &UiGamaManager::quitGame);
  }
};

}  // namespace pf
