#pragma once
// AS_ActionCamera: the bullet-time camera of a level scene. While a bullet is followed it takes
// over the screen (every other camera and audio listener off, their states stored), steers the
// global time scale and the physics step with it, flies beside the bullet keeping clear of walls
// and the floor, and hands the view back afterwards.
// Owns: the stored camera and listener states, the time-steering state and the camera motion
// state. Callbacks: Start (presets, field of view, physics step), Update (time steering, the end
// of the action, keeping the other cameras off), FixedUpdate (motion, wall and floor tests); the
// clearing routine.
// Invariants: all durations are real time; `cameraTemp` is true exactly while the stored states
// wait to be restored; ClearTarget is the only way back to the player's view.
#include <vector>

#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Render.h"

namespace pf {

class AS_ActionPreset;

class AS_ActionCamera : public Component {
  PF_COMPONENT(AS_ActionCamera)
 public:
  std::vector<Ref<AS_ActionPreset>> ActionPresets;
  float FOVTarget = 0.0f;
  ObjectHandle ObjectLookAt;
  ObjectHandle ObjectLookAtRoot;
  Vec3 PositionHit;
  float TimeDuration = 2.0f;
  float SlowTimeDuration = 2.0f;
  bool InAction = false;
  bool Detected = false;
  bool HitTarget = false;
  static inline float initialFixedTimeStep = 1.0f;
  double timeTemp = 0.0;
  double slowtimeTemp = 0.0;
  std::vector<bool> cameraEnabledTemp;
  std::vector<bool> audiolistenerEnabledTemp;
  float timeScaleTarget = 1.0f;
  bool cameraTemp = false;
  bool Follow = false;
  float Length = 5.0f;
  float LengthMult = 0.0f;
  float lengthCast = 0.0f;
  float Damping = 10.0f;
  int IgnoreCameraLayer = 11;
  float ColliderOffset = 1.0f;
  Ref<Light> SpotLight;
  Ref<Camera> MainCamera;
  bool timeSetByASK = false;
  float fovTemp = 60.0f;
  std::vector<Ref<Camera>> cams;
  Vec3 CameraOffset;
  Vec3 cameraPosition;
  Vec3 LookAtOffset;
  Vec3 lookAtPosition;
  bool CollisionEnabled = true;
  bool onWallCollision = false;
  bool HaveAnotherTimeSytem = false;

  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  // Entry 0 of ActionPresets, or nullptr.
  AS_ActionPreset* GetPresets() const;
  void ActionBullet(float durationSeconds);
  void setTarget();
  void CameraActive();
  void CameraRestore();
  void ClearTarget();
  void Slowmotion(float scale, float durationSeconds);
  void SlowmotionOnce(float scale, float durationSeconds);
  void SlowmotionNow(float scale, float durationSeconds);
  void TimeSet(float scale);
  void TimeSetNow(float scale);
  void SetFOV(float fov, bool blend);
  void ResetFOV();
  void SetPosition(Vec3 p, bool blend);
  void SetPositionDistance(Vec3 p, bool blend);
  void SetLookAtPosition(Vec3 p);

  static void Describe(TypeBuilder<AS_ActionCamera>& t);

 private:
  void TimeUpdate();
  void CameraMotion();
  void CameraCollision();
  // Idle between shots: nothing to look at or follow, the own camera off.
  bool AtRest() const;
  Routine Clearing();
  Camera* OwnCamera() const;
};

}  // namespace pf
