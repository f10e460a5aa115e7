/*
 * Leaves the panel by loading the main menu scene.
 */
#include "menu/GameCompleted.h"

#include "core/Scenes.h"
#include "platform/Scene.h"

namespace pf {

void GameCompleted::HomeClick() {
  scene::LoadScene(scenes::kMainMenu);
}

}  // namespace pf
