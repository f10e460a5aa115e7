#pragma once
// FPSInputControllerMobile: the touch controls of a level. Reads the aiming touch area, turns the
// drag into the view controller's look input, and offers the fire, zoom and zoom-step operations
// the on-screen buttons and the zoom knob call.
// Owns: the aiming area (`touchAim`, plain data whose scene settings arrive as the
// "touchAim.*" fields) and the drag-aiming switch `panning`. Callbacks: Awake (view controller,
// gun owner, area), Start (registers `instance`, full-screen area), Update (aim), OnGUI (area).
// Invariant: the look input is written only while panning; panning is off with two or more
// fingers down and while the level is paused, and back on once no finger touches the screen.
// Fire, scope and magnification (buttons, knob, Space, Z, the wheel) do nothing while the level
// does not take its controls (level/LevelControls.h). A desktop mouse turns the view by the exact
// angle of its movement (MouseAim.h), scaled by the "AimSensitivity" setting read at Start.
#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "weapon/TouchScreenVal.h"

namespace pf {

class GameUI;
class GunHanddle;
class FPSController;

class FPSInputControllerMobile : public Component {
  PF_COMPONENT(FPSInputControllerMobile)
 public:
  static inline Ref<FPSInputControllerMobile> instance;

  Ref<GunHanddle> gunHanddle;
  Ref<FPSController> FPSmotor;
  TouchScreenVal touchAim;
  float TouchSensMult = 0.05f;
  bool zooming = false;
  bool panning = true;
  Ref<GameUI> gUI;
  Ref<Camera> foreGroundCamera;
  ObjectHandle zoomUIBackImage;
  float aimSensitivity = 1.0f;
  int firePresses = 0;  // presses of fire the level took (button, key or script)

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnGUI(GuiEvent& e) override;

  void fireButtonClicked();
  void zoomButtonClick();
  void zoomPlusButtonClick();
  void zoomMinusButtonClick();
  void lenceZooming(int v);
  void manageZoomUIButtons() {}

  static void Describe(TypeBuilder<FPSInputControllerMobile>& t);

 private:
  // Neither paused nor over.
  static bool LevelPlaying();
  void MouseAim();
  void FollowGunScope();
  // Space fires, Z opens or closes the scope, the wheel steps the magnification: the same
  // operations the on-screen controls call.
  void DesktopKeys();

  int touchAimPosition_ = Middle;
  std::vector<float> touchAimButtonArea_;  // x, y, width, height
  std::string touchAimImgBG_, touchAimImgButton_;
  float wheelNotches_ = 0;  // wheel movement not yet stepped
};

}  // namespace pf
