#include "weapon/FirstShotHint.h"

#include "core/PrefKeys.h"
#include "core/SceneObjects.h"
#include "core/Scenes.h"
#include "level/GameManager.h"
#include "level/gameplaymanager.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "weapon/FPSInputControllerMobile.h"

namespace pf {

namespace {
constexpr int kFirstLevel = 1;
}  // namespace

void FirstShotHint::Start() {
  objects::SetShown(hint, false);
}

void FirstShotHint::Update() {
  const gameplaymanager* manager = gameplaymanager::instance.get();
  if (!manager) return;
  if (!decided_) {
    // Decided at the first frame after the level manager's own first frame chose the level.
    decided_ = true;
    pending_ = manager->curlevel == kFirstLevel &&
               scene::ActiveSceneName() == scenes::kOpenGroundLevelName &&
               prefs::GetInt(prefs::kFirstShotHintShown) == 0;
  }
  if (pending_ && !objects::IsShown(manager->levelpopup)) {
    pending_ = false;
    showing_ = true;
    bulletsAtShow_ = manager->bulletcount;
    objects::SetShown(hint, true);
    prefs::SetInt(prefs::kFirstShotHintShown, 1);
    return;
  }
  if (!showing_) return;
  shownSeconds_ += Time::unscaledDeltaTime();
  const GameManager* controls = GameManager::instance.get();
  const FPSInputControllerMobile* touch = FPSInputControllerMobile::instance.get();
  // Gone with the first shot, or once the scope opens (the card would cover the lens's readout).
  const bool done = manager->bulletcount < bulletsAtShow_ || manager->levelcompleted ||
                    (controls && controls->bulletMoving) ||
                    (touch && (touch->zooming || touch->firePresses > 0));
  if (done || shownSeconds_ >= kShowSeconds) {
    showing_ = false;
    objects::SetShown(hint, false);
  }
}

}  // namespace pf
