/*
 * Runs the level's pause, restart and exit buttons and clears the screen while a bullet is
 * followed. The pause button and the application's own pause event meet in Pause, and the resume
 * button undoes it. bulletMovement and bulletStop work as a pair through SetControlsShown, which
 * remembers in hiddenForBulletTime_ what it hid, so each movement needs its stop before the
 * optional controls return.
 */
#include "level/GameManager.h"

#include <optional>

#include "core/SceneObjects.h"
#include "core/Scenes.h"
#include "core/SoundManager.h"
#include "level/GameUI.h"
#include "level/StreamVideo.h"
#include "menu/CityLevelManager.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/Tween.h"

namespace pf {
namespace {

constexpr int kDroneMinUnlocked = 7;
constexpr int kDroneNightLevel = 10;
constexpr int kDroneGoneFromLevel = 11;

}  // namespace

void GameManager::Awake() {
  // Replaces an earlier registration without a test, so the controller of the newest scene takes
  // over.
  instance = RefTo(this);
}

void GameManager::Start() {
  instance = RefTo(this);
  SwitchDrone();
}

// With currentlevel 9, a levelindexvalue of 10 shows the drone in the night scene. In other scenes
// 10 leaves it as it is and 11 hides it; below currentlevel 7 nothing is touched.
void GameManager::SwitchDrone() {
  const LevelListShare& cityList = CityLevelManager::share;
  if (!cityList.exists || cityList.currentlevel < kDroneMinUnlocked) return;
  if (scene::ActiveSceneName() == scenes::kCityNightLevelName) {
    if (cityList.levelindexvalue == kDroneNightLevel) objects::SetShown(DroneHandle, true);
    log::Info("Current level is ^6");
  } else if (cityList.levelindexvalue >= kDroneGoneFromLevel) {
    objects::SetShown(DroneHandle, false);
  }
}

void GameManager::Pause() {
  Time::SetTimeScale(0.0f);
  gamePaused = true;
  objects::SetShown(pausePanel, true);
  if (SoundManager* sound = SoundManager::instance.get()) sound->PauseSounds();
}

void GameManager::pauseButtonClicked() {
  log::Info("pausebuttonclicked");
  Pause();
}

void GameManager::resumeButtonĆlicked() {
  Time::SetTimeScale(1.0f);
  gamePaused = false;
  objects::SetShown(pausePanel, false);
  if (SoundManager* sound = SoundManager::instance.get()) sound->UnPauseSounds();
}

void GameManager::restartButtonClicked() {
  Time::SetTimeScale(1.0f);
  // A scene name without a level index loads nothing, though the time scale is already back at 1.
  if (std::optional<int> index = scenes::LevelSceneIndex(scene::ActiveSceneName()))
    scene::LoadScene(*index);
}

void GameManager::homeButtonClicked() {
  Time::SetTimeScale(1.0f);
  scene::LoadScene(scenes::kMainMenu);
}

void GameManager::CloseLoaderPanel() {
  objects::SetShown(RewardLoader, false);
}

void GameManager::SetControlsShown(bool shown) {
  // These controls come back on every stop, whatever their state was before the bullet moved.
  for (ObjectHandle o : {pauseButton, zoomButton, firebutton, score, targets, bullets, boards})
    objects::SetShown(o, shown);
  if (!shown) {
    for (ObjectHandle o : alsoHiddenInBulletTime) {
      // Skipping what is already hidden also means that a second bulletMovement before the stop
      // adds no duplicates to the list.
      if (!objects::IsShown(o)) continue;
      objects::SetShown(o, false);
      hiddenForBulletTime_.push_back(o);
    }
    return;
  }
  for (ObjectHandle o : hiddenForBulletTime_) objects::SetShown(o, true);
  hiddenForBulletTime_.clear();
}

void GameManager::bulletMovement() {
  bulletMoving = true;
  SetControlsShown(false);
}

void GameManager::bulletStop() {
  bulletMoving = false;
  SetControlsShown(true);
}

void GameManager::shakeCamera() {
  tween::TweenArgs args;
  args.x = 1.5f;
  args.y = 2.0f;
  args.easeType = tween::Ease::kLinear;
  tween::ShakePosition(effectCamera, args);
}

void GameManager::OnApplicationPause(bool paused) {
  if (!paused) return;  // the level stays paused until the player resumes it
  const GameUI* screens = GameUI::instance.get();
  // Once the level is over, or while the video pop-up shows, the pause panel must not open on top.
  if (screens && screens->gameOver) return;
  const StreamVideo* video = StreamVideo::instance.get();
  if (video && video->PopupShown()) return;
  log::Info("OnApplicationPause");
  Pause();
}

}  // namespace pf
