#pragma once
// GameUI: the screen controller of a level scene. Opens the coin panel after a win, the
// level-complete (or all-levels-complete) screen after the coins are paid, the failure screen when
// the bullets run out, and the continue offers that buy one more bullet; handles the back key.
// Owns: the `gameOver` flag; screens, gun and labels are scene references.
// Callbacks: Awake (resets the video flags, registers `instance`), Update (back key, pop-up guard);
// a routine hides the shot texts (game time).
// Invariants: a won level never shows the failure screen; a continue is granted only when the next
// score-board panel exists, and it makes the level playable again (screen closed, gun shown,
// aiming on), so the extra bullet can still win or lose the level.
#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/UI.h"

namespace pf {

class GameUI : public Component {
  PF_COMPONENT(GameUI)
 public:
  static inline Ref<GameUI> instance;

  ObjectHandle gameOverPanel;
  ObjectHandle gun;
  bool gameOver = false;
  bool hitted = false;
  ObjectHandle fpsCamera;
  ObjectHandle timegameover;
  ObjectHandle continuePanel;
  ObjectHandle shootsucced;
  ObjectHandle shootfailed;
  Ref<Text> levelfailedscore;
  Ref<Canvas> canvas;
  Ref<Text> bulletCountText;
  ObjectHandle doubleCoinsPanel;
  ObjectHandle GameCompletedPanel;
  ObjectHandle levelPopUp;

  void Awake() override;
  void Update() override;

  void showDoubleCoinsPanel();
  void showGameOver();
  void ShowTimeOut();
  void ClickOnGameOverButton();
  void ContinueReward();
  void ContinueRewardInGame();
  void ClickOnVideoAddInGame();
  void inGameAdClick();
  void ClickOnVideoAddButton();
  static bool InternetStatus();
  // False when the toast plugin failed.
  bool makeToast(const std::string& toast, int length);
  void HomeButtonClick();
  void ReplayButtonClick();
  void DisplayText(int status);
  void showReviveoption();

  // Whether a continue has a next score-board panel to move on to.
  bool CanContinue() const;

  static void Describe(TypeBuilder<GameUI>& t) {
    t.Field("gameOverPanel", &GameUI::gameOverPanel)
        .Field("gun", &GameUI::gun)
        .Field("gameOver", &GameUI::gameOver)
        .Field("hitted", &GameUI::hitted)
        .Field("fpsCamera", &GameUI::fpsCamera)
        .Field("timegameover", &GameUI::timegameover)
        .Field("continuePanel", &GameUI::continuePanel)
        .Field("shootsucced", &GameUI::shootsucced)
        .Field("shootfailed", &GameUI::shootfailed)
        .Field("levelfailedscore", &GameUI::levelfailedscore)
        .Field("canvas", &GameUI::canvas)
        .Field("bulletCountText", &GameUI::bulletCountText)
        .Field("doubleCoinsPanel", &GameUI::doubleCoinsPanel)
        .Field("GameCompletedPanel", &GameUI::GameCompletedPanel)
        .Field("levelPopUp", &GameUI::levelPopUp)
        .Op("showDoubleCoinsPanel", &GameUI::showDoubleCoinsPanel)
        .Op("showGameOver", &GameUI::showGameOver)
        .Op("ShowTimeOut", &GameUI::ShowTimeOut)
        .Op("ClickOnGameOverButton", &GameUI::ClickOnGameOverButton)
        .Op("ContinueReward", &GameUI::ContinueReward)
        .Op("ContinueRewardInGame", &GameUI::ContinueRewardInGame)
        .Op("ClickOnVideoAddInGame", &GameUI::ClickOnVideoAddInGame)
        .Op("inGameAdClick", &GameUI::inGameAdClick)
        .Op("ClickOnVideoAddButton", &GameUI::ClickOnVideoAddButton)
        .Op("HomeButtonClick", &GameUI::HomeButtonClick)
        .Op("ReplayButtonClick", &GameUI::ReplayButtonClick)
        .Op("DisplayText", &GameUI::DisplayText)
        .Op("showReviveoption", &GameUI::showReviveoption);
  }

 private:
  enum class ContinueKind { kAfterFailure, kInGame };
  // The shared steps of both continue offers.
  void Continue(ContinueKind kind);
  void PrepareEndScreenCanvas();
  void ShowInterstitial();
  void ShowCrossPromotion(ObjectHandle screen);
  void HandleBackKey();
  Routine HideShotText(ObjectHandle text);
};

}  // namespace pf
