#pragma once
// gameplaymanager: the level manager of a level scene. At the first frame it reads the chosen
// level and the progress of the environment, looks the level up in the level table and prepares
// the scene (targets, bullets, target score, score-board panel, head-up texts, pop-up). After each
// shot it decides the level (won or lost), unlocks the next level, offers the rate-us panel, pays
// the coins and hides hit boards in the levels that ask for it.
// Owns: the level's values and counters; panels, groups and labels are scene references.
// Callbacks: Awake (registers `instance` if none, reads the coin balance), Start (setup), Update
// (rate-us guard, shots label); routines for the pop-up and the board hiding (game time).
// Invariants: the table runs once per scene load; "status" is read before it is written;
// `destroy` and `rate` only ever become true; the unlocked count never exceeds 40.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/UI.h"

namespace pf {

class gameplaymanager : public Component {
  PF_COMPONENT(gameplaymanager)
 public:
  static inline Ref<gameplaymanager> instance;

  int currentlevelindex = 0;
  std::vector<ObjectHandle> levels;
  bool destroy = false;
  int bulletcount = 10;
  int targetvalue = 0;
  ObjectHandle levelpopup;
  ObjectHandle RatePanel;
  Ref<Text> target;
  Ref<Text> noofshots;
  Ref<Text> boards;
  Ref<Text> Mainshots;
  Ref<Text> gamelevel;
  Ref<Text> LevelText;
  Ref<Text> leveltargettext;
  bool levelcompleted = false;
  int curlevel = 0;
  int unlocklevel = 0;
  int status = 0;
  int ratestatus = 0;
  bool rate = false;
  ObjectHandle watchAdPopUp;
  Ref<Text> earnedCoins;
  int TotalCoins = 0;

  void Awake() override;
  void Start() override;
  void Update() override;

  // Level setup.
  void OpenCurrentLevel();
  void CurretnLevel(int levelNo, int bulletCount, int target, int boardIndex, int scoreBoardIndex,
                    int hitcountno);
  void TextValuesDisplay();
  // The targets of the level's group (its direct children that are shown), 0 without a group.
  int TargetsInLevel() const;
  Routine PopUp();
  void PopUpClosed();

  // Level end.
  void CheckGameOver();
  void UnlockNewLevel();
  void UpdateCoins();
  void UpdateCoinsDouble();
  void GameStatus();
  void DestroyBoard();
  void nextbuttonclick();
  void RateButtonClose();
  void onratepanelclose();

  static void Describe(TypeBuilder<gameplaymanager>& t) {
    t.Field("currentlevelindex", &gameplaymanager::currentlevelindex)
        .Field("levels", &gameplaymanager::levels)
        .Field("destroy", &gameplaymanager::destroy)
        .Field("bulletcount", &gameplaymanager::bulletcount)
        .Field("targetvalue", &gameplaymanager::targetvalue)
        .Field("levelpopup", &gameplaymanager::levelpopup)
        .Field("RatePanel", &gameplaymanager::RatePanel)
        .Field("target", &gameplaymanager::target)
        .Field("noofshots", &gameplaymanager::noofshots)
        .Field("boards", &gameplaymanager::boards)
        .Field("Mainshots", &gameplaymanager::Mainshots)
        .Field("gamelevel", &gameplaymanager::gamelevel)
        .Field("LevelText", &gameplaymanager::LevelText)
        .Field("leveltargettext", &gameplaymanager::leveltargettext)
        .Field("levelcompleted", &gameplaymanager::levelcompleted)
        .Field("curlevel", &gameplaymanager::curlevel)
        .Field("unlocklevel", &gameplaymanager::unlocklevel)
        .Field("status", &gameplaymanager::status)
        .Field("ratestatus", &gameplaymanager::ratestatus)
        .Field("rate", &gameplaymanager::rate)
        .Field("watchAdPopUp", &gameplaymanager::watchAdPopUp)
        .Field("earnedCoins", &gameplaymanager::earnedCoins)
        .Field("TotalCoins", &gameplaymanager::TotalCoins)
        .Op("OpenCurrentLevel", &gameplaymanager::OpenCurrentLevel)
        .Op("TextValuesDisplay", &gameplaymanager::TextValuesDisplay)
        .Op("PopUpClosed", &gameplaymanager::PopUpClosed)
        .Op("CheckGameOver", &gameplaymanager::CheckGameOver)
        .Op("UnlockNewLevel", &gameplaymanager::UnlockNewLevel)
        .Op("UpdateCoins", &gameplaymanager::UpdateCoins)
        .Op("UpdateCoinsDouble", &gameplaymanager::UpdateCoinsDouble)
        .Op("GameStatus", &gameplaymanager::GameStatus)
        .Op("DestroyBoard", &gameplaymanager::DestroyBoard)
        .Op("nextbuttonclick", &gameplaymanager::nextbuttonclick)
        .Op("RateButtonClose", &gameplaymanager::RateButtonClose)
        .Op("onratepanelclose", &gameplaymanager::onratepanelclose);
  }

 private:
  Routine HideBoard();
  int Score() const;
  // Adds `coins` to the balance read at creation, stores and saves it, shows the coins earned.
  void PayCoins(int coins);

  ObjectHandle shownGroup_;  // the level group CurretnLevel showed
};

}  // namespace pf
