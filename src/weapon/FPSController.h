#pragma once
// FPSController: the player's view. Integrates the look input into yaw and pitch with smoothing,
// wobble and limits, turns the player, bobs and rolls the view camera, shows or hides the gun's
// own camera and, in the night city, places the player at the current level's firing position.
// Owns: the look angles and their targets, the wobble, the view camera's rest pose.
// Callbacks: Awake (night-city placement), Start (registers `instance`, rest poses), Update (look),
// FixedUpdate (camera bob and roll).
// Invariants: |rotationX| never passes the hard yaw limits; rotationY stays within the pitch
// range; the player object carries a CharacterMotor (the body's speed is read every step).
#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "weapon/CharacterMotor.h"

namespace pf {

class FPSController : public Component {
  PF_COMPONENT(FPSController)
 public:
  static inline Ref<FPSController> instance;

  Ref<CharacterMotor> motor;
  Vec2 mouseDirection;
  Ref<Camera> FPSCamera;
  ObjectHandle FPSmain;
  Ref<Camera> GunView;
  float sensitivityXMult = 1.0f, sensitivityYMult = 1.0f;
  float sensitivityX = 15.0f, sensitivityY = 15.0f;
  float minimumX = -360.0f, maximumX = 360.0f;
  float minimumY = -60.0f, maximumY = 60.0f;
  float delayMouse = 3.0f;
  float noiseX = 0.1f, noiseY = 0.1f;
  bool Noise = false;
  float rotationX = 0.0f, rotationY = 0.0f;
  float rotationXtemp = 0.0f, rotationYtemp = 0.0f;
  Quat restRotation;
  float noisedeltaX = 0.0f, noisedeltaY = 0.0f;
  float stunY = 0.0f;
  float breathHolderValtarget = 1.0f, breathHolderVal = 1.0f;
  float ControlMinX = -60.0f, ControlMaxX = 60.0f;
  Vec3 direction;
  Vec3 rotationDif;
  Vec3 lastRotation;
  Vec3 localCameraPositionTemp;
  Quat localCameraRotationTemp;
  Vec3 localCameraRotationOffset;
  Vec3 startAngles;

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  void HideGun(bool visible);
  void Aim(Vec2 d) { mouseDirection = d; }
  // Turns the view at once by these angles (degrees): the current and the target angles move
  // together, so no smoothing lag follows. The frame's limits and clamps still apply.
  void TurnBy(float yawDegrees, float pitchDegrees);
  void Holdbreath(float v) { breathHolderValtarget = v; }
  void Stun(float v) { stunY = v; }
  void CameraForceRotation(Vec3 r) { localCameraRotationOffset = r; }
  void Boost(float v);
  void Jump(bool jump);
  void Move(Vec3 d);
  // Speed of the player's body, from its motor.
  float BodySpeed() const;
  // Puts the player at the firing position of a night-city level.
  void setPlayerPosition(int level);

  static float ClampAngle(float a, float min, float max);
  static void Describe(TypeBuilder<FPSController>& t);

 private:
  GameObject& Rotated() const;
};

}  // namespace pf
