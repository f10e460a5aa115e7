/*
 * Takes the view over from the other cameras for a limited action and bends time meanwhile.
 * Presets call ActionBullet, which sets a deadline and switches cameras through setTarget and
 * CameraActive; Update ends the action through ClearTarget, which hands the view back in
 * CameraRestore. Slow motion has a deadline of its own, handled in TimeUpdate. FixedUpdate moves
 * the camera and then tests for walls, whose result the next step uses. Start must run first,
 * since it saves the field of view and physics step used later.
 */
#include "weapon/AS_ActionCamera.h"

#include <algorithm>

#include "level/GameManager.h"
#include "platform/Audio.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Time.h"
#include "weapon/AS_ActionPreset.h"
#include "weapon/AS_BulletHiter.h"

namespace pf {

namespace {

constexpr double kClearingWaitSeconds = 0.1;

// Real time, so a three-second action at scale 0.02 lasts three seconds and not 150.
double Now() {
  return Time::realtimeSinceStartup();
}

bool LevelPaused() {
  const GameManager* controls = GameManager::instance.get();
  return controls && controls->gamePaused;
}

AudioListener* ListenerOf(const Camera& c) {
  return c.object().GetComponent<AudioListener>();
}

}  // namespace

void AS_ActionCamera::Describe(TypeBuilder<AS_ActionCamera>& t) {
  t.Field("ActionPresets", &AS_ActionCamera::ActionPresets)
      .Field("FOVTarget", &AS_ActionCamera::FOVTarget)
      .Field("ObjectLookAt", &AS_ActionCamera::ObjectLookAt)
      .Field("ObjectLookAtRoot", &AS_ActionCamera::ObjectLookAtRoot)
      .Field("PositionHit", &AS_ActionCamera::PositionHit)
      .Field("TimeDuration", &AS_ActionCamera::TimeDuration)
      .Field("SlowTimeDuration", &AS_ActionCamera::SlowTimeDuration)
      .Field("InAction", &AS_ActionCamera::InAction)
      .Field("Detected", &AS_ActionCamera::Detected)
      .Field("HitTarget", &AS_ActionCamera::HitTarget)
      .Field("timeScaleTarget", &AS_ActionCamera::timeScaleTarget)
      .Field("cameraTemp", &AS_ActionCamera::cameraTemp)
      .Field("Follow", &AS_ActionCamera::Follow)
      .Field("Length", &AS_ActionCamera::Length)
      .Field("LengthMult", &AS_ActionCamera::LengthMult)
      .Field("lengthCast", &AS_ActionCamera::lengthCast)
      .Field("Damping", &AS_ActionCamera::Damping)
      .Field("IgnoreCameraLayer", &AS_ActionCamera::IgnoreCameraLayer)
      .Field("ColliderOffset", &AS_ActionCamera::ColliderOffset)
      .Field("SpotLight", &AS_ActionCamera::SpotLight)
      .Field("MainCamera", &AS_ActionCamera::MainCamera)
      .Field("timeSetByASK", &AS_ActionCamera::timeSetByASK)
      .Field("fovTemp", &AS_ActionCamera::fovTemp)
      .Field("CameraOffset", &AS_ActionCamera::CameraOffset)
      .Field("cameraPosition", &AS_ActionCamera::cameraPosition)
      .Field("LookAtOffset", &AS_ActionCamera::LookAtOffset)
      .Field("lookAtPosition", &AS_ActionCamera::lookAtPosition)
      .Field("CollisionEnabled", &AS_ActionCamera::CollisionEnabled)
      .Field("onWallCollision", &AS_ActionCamera::onWallCollision)
      .Field("HaveAnotherTimeSytem", &AS_ActionCamera::HaveAnotherTimeSytem)
      .Op("ActionBullet", &AS_ActionCamera::ActionBullet)
      .Op("setTarget", &AS_ActionCamera::setTarget)
      .Op("CameraActive", &AS_ActionCamera::CameraActive)
      .Op("CameraRestore", &AS_ActionCamera::CameraRestore)
      .Op("ClearTarget", &AS_ActionCamera::ClearTarget)
      .Op("TimeSet", &AS_ActionCamera::TimeSet)
      .Op("TimeSetNow", &AS_ActionCamera::TimeSetNow)
      .Op("ResetFOV", &AS_ActionCamera::ResetFOV);
}

Camera* AS_ActionCamera::OwnCamera() const {
  return object().GetComponent<Camera>();
}

AS_ActionPreset* AS_ActionCamera::GetPresets() const {
  return ActionPresets.empty() ? nullptr : ActionPresets.front().get();
}

void AS_ActionCamera::Start() {
  for (const Ref<AS_ActionPreset>& p : ActionPresets)
    if (AS_ActionPreset* preset = p.get()) preset->ActionCam = RefTo(this);
  Camera* own = OwnCamera();
  if (own) fovTemp = own->fieldOfView;
  MainCamera = RefTo(own);
  // Must be read at normal speed, because TimeUpdate multiplies it by the time scale.
  initialFixedTimeStep = Time::fixedDeltaTime();
  cameraPosition = object().position();
}

void AS_ActionCamera::Update() {
  TimeUpdate();
  // Past the deadline this runs on every Update until ActionBullet sets a new one, so camera
  // settings made without ActionBullet are wiped by the next Update.
  if (Now() >= timeTemp + TimeDuration) ClearTarget();
  if (cameraTemp) {
    const Camera* own = OwnCamera();
    for (const Ref<Camera>& c : cams)
      if (Camera* cam = c.get(); cam && cam != own) cam->SetEnabled(false);
  }
  if (Camera* main = MainCamera.get())
    if (Light* light = SpotLight.get()) light->SetEnabled(main->enabled());
  // An enabled camera with neither look target is released before its deadline, so a caller that
  // clears ObjectLookAt needs a valid ObjectLookAtRoot to keep the view.
  const Camera* own = OwnCamera();
  if (own && own->enabled() && !ObjectLookAt.valid() && !ObjectLookAtRoot.valid())
    StartRoutine(Clearing());
}

void AS_ActionCamera::TimeUpdate() {
  // A scale requested here is applied even in a paused level; without a request, time is left
  // alone while the level is paused or HaveAnotherTimeSytem is set.
  if (!(timeSetByASK || (!HaveAnotherTimeSytem && !LevelPaused()))) return;
  const float scale = Time::timeScale();
  // Closes half the gap per Update: from 1 towards 0.2 the scale goes 0.6, 0.4, 0.3.
  Time::SetTimeScale(scale + (timeScaleTarget - scale) * 0.5f);
  // Shrinking the physics step with the scale keeps the number of steps per real second constant:
  // 0.02 s at scale 0.1 becomes 0.002 s.
  Time::SetFixedDeltaTime(initialFixedTimeStep * Time::timeScale());
  if (Now() >= slowtimeTemp + SlowTimeDuration) {
    timeScaleTarget = 1.0f;
    timeSetByASK = false;
  }
}

Routine AS_ActionCamera::Clearing() {
  ClearTarget();
  timeSetByASK = true;
  timeScaleTarget = 1.0f;
  co_await wait::RealSeconds(kClearingWaitSeconds);
}

void AS_ActionCamera::ActionBullet(float durationSeconds) {
  TimeDuration = durationSeconds;
  timeTemp = Now();
  CollisionEnabled = true;
  setTarget();
}

void AS_ActionCamera::setTarget() {
  InAction = true;
  CameraActive();
  log::Info("Target Is There...");
  // Must follow CameraActive, which may just have switched this camera off with the rest.
  if (Camera* own = OwnCamera()) {
    own->SetEnabled(true);
    if (AudioListener* ear = ListenerOf(*own)) ear->SetEnabled(true);
  }
}

void AS_ActionCamera::CameraActive() {
  // A second snapshot during an action would save the switched-off states and lose the real ones.
  if (cameraTemp) return;
  cams.clear();
  cameraEnabledTemp.clear();
  audiolistenerEnabledTemp.clear();
  for (Camera* c : Camera::allCameras()) {
    cams.push_back(RefTo(c));
    cameraEnabledTemp.push_back(c->enabled());
    AudioListener* ear = ListenerOf(*c);
    audiolistenerEnabledTemp.push_back(ear && ear->enabled());
    c->SetEnabled(false);
    if (ear) ear->SetEnabled(false);
  }
  cameraTemp = true;
}

void AS_ActionCamera::CameraRestore() {
  if (!cameraTemp) return;
  if (GameManager* controls = GameManager::instance.get()) controls->bulletStop();
  cameraTemp = false;
  const std::vector<Camera*> now = Camera::allCameras();
  // States are matched by index alone, so with a different number of cameras they cannot be
  // assigned and none is changed.
  if (now.size() != cameraEnabledTemp.size()) return;
  for (size_t i = 0; i < now.size(); ++i) {
    now[i]->SetEnabled(cameraEnabledTemp[i]);
    if (AudioListener* ear = ListenerOf(*now[i])) ear->SetEnabled(audiolistenerEnabledTemp[i]);
  }
}

// Resets the view but neither the time scale nor ObjectLookAtRoot. Repeating it leaves the other
// cameras alone, because CameraRestore returns once cameraTemp is false.
void AS_ActionCamera::ClearTarget() {
  Follow = InAction = Detected = HitTarget = CollisionEnabled = false;
  ObjectLookAt = {};
  LengthMult = 2.0f;
  lengthCast = 0.0f;
  LookAtOffset = CameraOffset = lookAtPosition = cameraPosition = PositionHit = Vec3{};
  FOVTarget = fovTemp;
  CameraRestore();
}

void AS_ActionCamera::Slowmotion(float scale, float durationSeconds) {
  timeScaleTarget = scale;
  timeSetByASK = true;
  SlowTimeDuration = durationSeconds;
  slowtimeTemp = Now();
}

void AS_ActionCamera::SlowmotionOnce(float scale, float durationSeconds) {
  // Compares the goal, so repeated calls with one scale don't push the deadline back.
  if (timeScaleTarget != scale) Slowmotion(scale, durationSeconds);
}

void AS_ActionCamera::SlowmotionNow(float scale, float durationSeconds) {
  Slowmotion(scale, durationSeconds);
  Time::SetTimeScale(scale);
}

// Sets no duration, so the deadline of the last Slowmotion still applies.
void AS_ActionCamera::TimeSet(float scale) {
  timeSetByASK = true;
  timeScaleTarget = scale;
}

void AS_ActionCamera::TimeSetNow(float scale) {
  TimeSet(scale);
  Time::SetTimeScale(scale);
}

void AS_ActionCamera::SetFOV(float fov, bool blend) {
  FOVTarget = fov;
  if (!blend)
    if (Camera* own = OwnCamera()) own->fieldOfView = fov;
}

void AS_ActionCamera::ResetFOV() {
  FOVTarget = fovTemp;
}

void AS_ActionCamera::SetPosition(Vec3 p, bool blend) {
  cameraPosition = p;
  if (!blend) object().SetPosition(p);
}

void AS_ActionCamera::SetPositionDistance(Vec3 p, bool blend) {
  lengthCast = Length * LengthMult;
  // Steps back along the direction the camera faces now: with no CameraOffset, Length 5 and
  // LengthMult 2 it stands 10 units from p.
  cameraPosition = p + (CameraOffset - object().forward()) * lengthCast;
  if (!blend) object().SetPosition(cameraPosition);
}

void AS_ActionCamera::SetLookAtPosition(Vec3 p) {
  lookAtPosition = p;
  // A valid ObjectLookAt would overwrite lookAtPosition in the next CameraMotion.
  ObjectLookAt = {};
}

void AS_ActionCamera::FixedUpdate() {
  CameraMotion();
  CameraCollision();
}

void AS_ActionCamera::CameraMotion() {
  GameObject& self = object();
  if (onWallCollision) {
    // Against a wall the camera goes straight to the shortened distance; blending could leave it
    // behind the wall for some steps.
    self.SetPosition(lookAtPosition - self.forward() * lengthCast);
    cameraPosition = self.position();
  } else {
    self.SetPosition(Vec3::Lerp(self.position(), cameraPosition, Damping));
  }
  if (Camera* own = OwnCamera()) {
    // Half the gap per step at normal speed, 5% at scale 0.1, so the zoom slows down with time.
    const float k = mathf::Clamp01(Time::timeScale() * 0.5f);
    own->fieldOfView += (FOVTarget - own->fieldOfView) * k;
  }
  const Vec3 target = lookAtPosition + LookAtOffset;
  if ((target - self.position()).SqrMagnitude() > kEpsilon) self.LookAt(target);
  if (ObjectLookAt.valid()) lookAtPosition = ObjectLookAt->position();
  if (Follow) cameraPosition = CameraOffset + lookAtPosition - self.forward() * lengthCast;
  // Back to the full length before CameraCollision, which shortens it again if a wall is still
  // there.
  lengthCast = Length * LengthMult;
}

bool AS_ActionCamera::AtRest() const {
  const Camera* own = OwnCamera();
  return !InAction && !Follow && !ObjectLookAt.valid() && !(own && own->enabled());
}

void AS_ActionCamera::CameraCollision() {
  GameObject& self = object();
  onWallCollision = false;
  const Vec3 target = lookAtPosition + LookAtOffset;
  float distance = Vec3::Distance(self.position(), target);
  if (distance == 0.0f) distance = 0.01f;
  distance = std::min(distance, Length);
  auto blocks = [&](const RaycastHit& h) {
    return h.gameObject.valid() && h.gameObject != gameObject() &&
           h.gameObject->layer() != IgnoreCameraLayer;
  };
  RaycastHit hit;
  // Casts from the target back towards the camera to find what stands between them. Bullet zones
  // are exempt, otherwise the zone being watched could pull the camera in.
  if (InAction &&
      physics::Raycast(target, -self.forward(), distance + ColliderOffset, physics::kAllLayers,
                       &hit) &&
      blocks(hit) && !hit.gameObject->GetComponent<AS_BulletHiter>()) {
    lengthCast = hit.distance;
    onWallCollision = true;
  }
  // At rest the floor test would only move a camera nobody sees: the next shot places it anew,
  // without blending, before anything reads where it stood. It is left out then.
  if (!AtRest() &&
      physics::Raycast(self.position(), -Vec3::Up(), 1.0f, physics::kAllLayers, &hit) &&
      blocks(hit))
    cameraPosition.y = hit.point.y + 1.0f;
  // Cancels the wall result only; a height set by the floor test stays.
  if (!CollisionEnabled) onWallCollision = false;
}

}  // namespace pf
