#pragma once
// GameManager: the in-level controller. Pauses and resumes the level through the global time
// scale, restarts it or leaves for the main menu (both reset the time scale first, since it
// outlives the scene), hides the aiming controls (and `alsoHiddenInBulletTime`) during bullet
// time, shakes the effect camera and switches the night scene's drone at the first frame.
//
// Owns: `gamePaused`, `bulletMoving`; buttons, panels and cameras are scene references.
// Callbacks: Awake and Start (register `instance`), Start (drone switch), OnApplicationPause.
// Invariants: paused means time scale 0, `gamePaused` true, pause panel shown, sounds paused;
// resuming reverses all four.
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"

namespace pf {

class GameManager : public Component {
  PF_COMPONENT(GameManager)
 public:
  static inline Ref<GameManager> instance;

  // The object of the bullet-time camera, which bullets look up at creation (a plain object
  // reference: the camera's class belongs to the weapon, which builds on the level).
  ObjectHandle actionCamera;
  ObjectHandle effectCamera;
  bool gamePaused = false;
  ObjectHandle pausePanel;
  bool bulletMoving = false;
  ObjectHandle pauseButton;
  ObjectHandle zoomButton;
  ObjectHandle firebutton;
  ObjectHandle score;
  ObjectHandle targets;
  ObjectHandle bullets;
  ObjectHandle boards;
  ObjectHandle RewardLoader;
  ObjectHandle DroneHandle;
  // Hidden with the aiming controls during bullet time: the zoom step buttons, the shot row and
  // the in-level video offer, which would otherwise sit over the bullet camera's view. After the
  // bullet stops, only those that were shown before come back (the video offer is gone for good
  // once used).
  std::vector<ObjectHandle> alsoHiddenInBulletTime;

  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;

  void pauseButtonClicked();
  void resumeButtonĆlicked();
  void restartButtonClicked();
  void homeButtonClicked();
  void CloseLoaderPanel();
  void bulletMovement();
  void bulletStop();
  void shakeCamera();

  static void Describe(TypeBuilder<GameManager>& t) {
    t.Field("actionCamera", &GameManager::actionCamera)
        .Field("effectCamera", &GameManager::effectCamera)
        .Field("gamePaused", &GameManager::gamePaused)
        .Field("pausePanel", &GameManager::pausePanel)
        .Field("bulletMoving", &GameManager::bulletMoving)
        .Field("pauseButton", &GameManager::pauseButton)
        .Field("zoomButton", &GameManager::zoomButton)
        .Field("firebutton", &GameManager::firebutton)
        .Field("score", &GameManager::score)
        .Field("targets", &GameManager::targets)
        .Field("bullets", &GameManager::bullets)
        .Field("boards", &GameManager::boards)
        .Field("RewardLoader", &GameManager::RewardLoader)
        .Field("DroneHandle", &GameManager::DroneHandle)
        .Field("alsoHiddenInBulletTime", &GameManager::alsoHiddenInBulletTime)
        .Op("pauseButtonClicked", &GameManager::pauseButtonClicked)
        .Op("resumeButtonĆlicked", &GameManager::resumeButtonĆlicked)
        .Op("restartButtonClicked", &GameManager::restartButtonClicked)
        .Op("homeButtonClicked", &GameManager::homeButtonClicked)
        .Op("CloseLoaderPanel", &GameManager::CloseLoaderPanel)
        .Op("bulletMovement", &GameManager::bulletMovement)
        .Op("bulletStop", &GameManager::bulletStop)
        .Op("shakeCamera", &GameManager::shakeCamera);
  }

 private:
  void Pause();
  void SetControlsShown(bool shown);
  // From the values the city list left behind; nothing when no city list ran in this run.
  void SwitchDrone();

  // Which of `alsoHiddenInBulletTime` were shown when the bullet started moving.
  std::vector<ObjectHandle> hiddenForBulletTime_;
};

}  // namespace pf
