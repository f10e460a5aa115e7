/*
 * Drives a menu screen: Awake seeds a one-shot preference, Start uses it to decide on the update
 * panel, and Update toggles the exit panel. Both level buttons start the same coroutine, which
 * swaps panels before changing scene.
 */
#include "menu/UiGamaManager.h"

#include "core/PrefKeys.h"
#include "core/SceneObjects.h"
#include "core/Scenes.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Services.h"

namespace pf {

void UiGamaManager::Awake() {
  if (!prefs::HasKey(prefs::kRHome)) {
    log::Info("Initializing the Return Home Key");
    prefs::WriteDefault(prefs::kRHome);
  }
}

void UiGamaManager::Start() {
  instance = RefTo(this);
  checkReturnHome();
}

void UiGamaManager::Update() {
  if (Input::GetKeyDown(Key::kEscape)) objects::SetShown(exitPanel, !objects::IsShown(exitPanel));
}

void UiGamaManager::checkReturnHome() {
  if (prefs::GetInt(prefs::kRHome) != 1) return;
  // The request is used up here, so later calls return early until 1 is stored again.
  prefs::SetInt(prefs::kRHome, 0);
  objects::SetShown(waterFlowParticles, false);
  objects::SetShown(updatePanel, true);
}

void UiGamaManager::levelButtonClicked(int /*level*/) {
  StartRoutine(loadGameScene());
}

void UiGamaManager::levelNextButton() {
  StartRoutine(loadGameScene());
}

Routine UiGamaManager::loadGameScene() {
  objects::SetShown(levelPanel, false);
  objects::SetShown(loadingPanel, true);
  // Suspends only this routine, so frames keep running while the loading panel is up.
  co_await wait::Seconds(kLoadingSeconds);
  scene::LoadScene(scenes::kOpenGroundList);
}

void UiGamaManager::quitGame() {
  app::Quit();
}

}  // namespace pf
