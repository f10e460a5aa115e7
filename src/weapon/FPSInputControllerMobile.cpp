/*
 * Polls the drag area, mouse, keys and wheel each frame and routes them to two places: look input
 * goes to FPSController, fire and zoom go to GunHanddle. A touch drag sets a rate that
 * FPSController integrates, while a mouse drag turns the view by a finished angle through TurnBy.
 * The keys call the same handlers as the on-screen buttons, so the check for live controls sits in
 * the handlers. The zooming flag, the panel and the first gun's Zooming have to agree, and
 * FollowGunScope brings the first two back in line with the gun.
 */
#include "weapon/FPSInputControllerMobile.h"

#include "core/AimSensitivity.h"
#include "level/GameManager.h"
#include "level/GameUI.h"
#include "level/LevelControls.h"
#include "platform/Device.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "weapon/FPSController.h"
#include "weapon/Gun.h"
#include "weapon/GunHanddle.h"
#include "weapon/MouseAim.h"

namespace pf {

// The touchAim names bind to separate members that Awake copies into touchAim, so a change made to
// those fields later does not reach it.
void FPSInputControllerMobile::Describe(TypeBuilder<FPSInputControllerMobile>& t) {
  t.Field("gunHanddle", &FPSInputControllerMobile::gunHanddle)
      .Field("FPSmotor", &FPSInputControllerMobile::FPSmotor)
      .Field("touchAim.Position", &FPSInputControllerMobile::touchAimPosition_)
      .Field("touchAim.ButtonArea", &FPSInputControllerMobile::touchAimButtonArea_)
      .Field("touchAim.ImgBG", &FPSInputControllerMobile::touchAimImgBG_)
      .Field("touchAim.ImgButton", &FPSInputControllerMobile::touchAimImgButton_)
      .Field("TouchSensMult", &FPSInputControllerMobile::TouchSensMult)
      .Field("zooming", &FPSInputControllerMobile::zooming)
      .Field("panning", &FPSInputControllerMobile::panning)
      .Field("gUI", &FPSInputControllerMobile::gUI)
      .Field("foreGroundCamera", &FPSInputControllerMobile::foreGroundCamera)
      .Field("zoomUIBackImage", &FPSInputControllerMobile::zoomUIBackImage)
      .Field("aimSensitivity", &FPSInputControllerMobile::aimSensitivity)
      .Field("firePresses", &FPSInputControllerMobile::firePresses)
      .Op("fireButtonClicked", &FPSInputControllerMobile::fireButtonClicked)
      .Op("zoomButtonClick", &FPSInputControllerMobile::zoomButtonClick)
      .Op("zoomPlusButtonClick", &FPSInputControllerMobile::zoomPlusButtonClick)
      .Op("zoomMinusButtonClick", &FPSInputControllerMobile::zoomMinusButtonClick)
      .Op("lenceZooming", &FPSInputControllerMobile::lenceZooming)
      .Op("manageZoomUIButtons", &FPSInputControllerMobile::manageZoomUIButtons);
}

void FPSInputControllerMobile::Awake() {
  if (!FPSmotor.valid()) FPSmotor = object().GetRef<FPSController>();
  if (!gunHanddle.valid()) gunHanddle = object().GetRef<GunHanddle>();
  touchAim.Position = touchAimPosition_;
  touchAim.ImgBG = touchAimImgBG_;
  touchAim.ImgButton = touchAimImgButton_;
  // An empty list keeps the area's default; any other length than four is reported and ignored.
  if (touchAimButtonArea_.size() == 4) {
    const std::vector<float>& a = touchAimButtonArea_;
    touchAim.ButtonArea = {a[0], a[1], a[2], a[3]};
  } else if (!touchAimButtonArea_.empty()) {
    log::Error("FPSInputControllerMobile: touchAim.ButtonArea needs x, y, width and height");
  }
  touchAim.Initial();
}

void FPSInputControllerMobile::Start() {
  instance = RefTo(this);
  gUI = GameUI::instance;
  // Only the size is replaced; x and y stay as Awake left them.
  touchAim.ButtonArea.width = static_cast<float>(Device().screenWidth);
  touchAim.ButtonArea.height = static_cast<float>(Device().screenHeight);
  aimSensitivity = prefs::AimSensitivity();
}

bool FPSInputControllerMobile::LevelPlaying() {
  const GameManager* controls = GameManager::instance.get();
  const GameUI* screens = GameUI::instance.get();
  // A missing GameManager or GameUI counts as neither paused nor over.
  return !(controls && controls->gamePaused) && !(screens && screens->gameOver);
}

void FPSInputControllerMobile::Update() {
  const bool live = level::ControlsLive();
  if (panning && LevelPlaying() && live) {
    const Vec2 d = touchAim.OnDragDirection(true);
    // A drag of 10 gives 10 * 0.05 = 0.5, which FPSController multiplies by its default
    // sensitivity of 15 into 7.5 degrees of target yaw per frame. A positive d.y lowers the view.
    if (FPSController* motor = FPSmotor.get())
      motor->mouseDirection = {d.x * TouchSensMult, -d.y * TouchSensMult};
    MouseAim();
  } else if (FPSController* motor = FPSmotor.get(); motor && !live) {
    motor->mouseDirection = {};  // a drag under a screen must not keep turning the view
  }
  // Closing a scope the gun has left comes before the keys, so that a Z press in the same frame
  // opens it again.
  FollowGunScope();
  DesktopKeys();
  const int fingers = Input::touchCount();
  // One finger changes nothing here: after a two-finger touch, aiming stays off until both are
  // lifted. The pause check comes last to override the reset for zero fingers, and the result
  // takes effect on the next frame.
  if (fingers >= 2) panning = false;
  if (fingers == 0) panning = true;
  const GameManager* controls = GameManager::instance.get();
  if (controls && controls->gamePaused) panning = false;
}

void FPSInputControllerMobile::OnGUI(GuiEvent& e) {
  if (LevelPlaying()) touchAim.Draw(e);
  // foreGroundCamera (the gun's camera) is drawn over the view by the front end, which draws
  // cameras in depth order; components have no way to draw a camera themselves.
}

void FPSInputControllerMobile::MouseAim() {
  const MouseDrag drag = Input::mouseDrag();
  FPSController* motor = FPSmotor.get();
  if (!drag.moved || !motor) return;
  const Camera* view = motor->FPSCamera.get();
  if (!view) return;
  const Vec2 screen{static_cast<float>(Device().screenWidth),
                    static_cast<float>(Device().screenHeight)};
  const AimTurn turn = MouseAimTurn(drag.from, drag.to, screen, view->fieldOfView, aimSensitivity);
  motor->TurnBy(turn.yawDegrees, turn.pitchDegrees);
}

void FPSInputControllerMobile::FollowGunScope() {
  // A shot takes the gun off the scope; the scope toggle follows, so its next press opens the
  // scope again instead of only clearing a panel left behind.
  const GunHanddle* owner = gunHanddle.get();
  const Gun* first = owner && !owner->Guns.empty() ? owner->Guns.front().get() : nullptr;
  // Acts only when the flag is on and the first gun has left its scope; without a gun the flag
  // stays.
  if (!zooming || !first || first->Zooming) return;
  zooming = false;
  if (GameObject* panel = zoomUIBackImage.get()) panel->SetActive(false);
}

void FPSInputControllerMobile::DesktopKeys() {
  if (Input::GetKeyDown(Key::kSpace)) fireButtonClicked();
  if (Input::GetKeyDown(Key::kZ)) zoomButtonClick();
  // One magnification step per notch of the wheel, away from the player stepping it up; a
  // trackpad's fractions of a notch add up.
  wheelNotches_ += Input::scrollDelta();
  // A movement of 2.5 notches makes two steps and leaves 0.5 for later. Notches are used up even
  // while the handlers refuse them, so none burst out once the controls are live.
  for (; wheelNotches_ >= 1.0f; wheelNotches_ -= 1.0f) zoomPlusButtonClick();
  for (; wheelNotches_ <= -1.0f; wheelNotches_ += 1.0f) zoomMinusButtonClick();
}

void FPSInputControllerMobile::fireButtonClicked() {
  if (!level::ControlsLive()) return;
  GunHanddle* owner = gunHanddle.get();
  if (!owner) return;
  // Counts accepted presses, not bullets: it rises before Shoot, whatever Shoot then does.
  // FirstShotHint reads it to close its card.
  ++firePresses;
  owner->Shoot();
  if (Gun* gun = owner->CurrentGun.get()) gun->gunfired();
  FollowGunScope();  // the scope's shade goes with the lens in the frame of the shot
}

void FPSInputControllerMobile::zoomButtonClick() {
  if (!level::ControlsLive()) return;
  GameObject* panel = zoomUIBackImage.get();
  if (panel && panel->activeSelf()) {
    panel->SetActive(false);
    zooming = false;
  } else {
    if (panel) panel->SetActive(true);
    zooming = true;
  }
  // The gun must change in the same call: otherwise FollowGunScope would find the flag on and the
  // gun off, and close the scope again.
  GunHanddle* owner = gunHanddle.get();
  if (owner && !owner->Guns.empty())
    if (Gun* first = owner->Guns.front().get()) first->Zooming = zooming;
}

void FPSInputControllerMobile::zoomPlusButtonClick() {
  if (!level::ControlsLive()) return;
  if (GunHanddle* owner = gunHanddle.get()) owner->ZoomAdjust(1);
}

void FPSInputControllerMobile::zoomMinusButtonClick() {
  if (!level::ControlsLive()) return;
  if (GunHanddle* owner = gunHanddle.get()) owner->ZoomAdjust(-1);
}

// Passes the signed amount on unchanged, where the plus and minus buttons pass 1 and -1.
void FPSInputControllerMobile::lenceZooming(int v) {
  if (!level::ControlsLive()) return;
  if (GunHanddle* owner = gunHanddle.get()) owner->ZoomAdjust(v);
}

}  // namespace pf
