/*
 * Answers whether a new press may act by asking the pause state, the screens and the level manager
 * in turn, where the first objection wins. A component that is absent raises no objection.
 */
#include "level/LevelControls.h"

#include "core/SceneObjects.h"
#include "level/GameManager.h"
#include "level/GameUI.h"
#include "level/gameplaymanager.h"

namespace pf::level {

bool ControlsLive() {
  if (const GameManager* controls = GameManager::instance.get()) {
    if (controls->gamePaused || objects::IsShown(controls->pausePanel)) return false;
  }
  if (const GameUI* screens = GameUI::instance.get()) {
    if (screens->gameOver) return false;
    for (ObjectHandle panel :
         {screens->gameOverPanel, screens->timegameover, screens->doubleCoinsPanel,
          screens->GameCompletedPanel, screens->levelPopUp})
      if (objects::IsShown(panel)) return false;
  }
  if (const gameplaymanager* manager = gameplaymanager::instance.get()) {
    // Zero bullets left already blocks the controls, even before a level-end screen is up.
    if (manager->levelcompleted || manager->bulletcount <= 0) return false;
    if (objects::IsShown(manager->RatePanel) || objects::IsShown(manager->levelpopup)) return false;
  }
  return true;
}

}  // namespace pf::level
