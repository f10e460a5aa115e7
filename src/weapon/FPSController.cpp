/*
 * Keeps two sets of look angles: input and wobble move the targets rotationXtemp and
 * rotationYtemp, and Update draws rotationX and rotationY towards them before writing a rotation
 * relative to the pose Start recorded. Stun, Holdbreath and Boost only store a value, which Update
 * then eases over the following frames. FixedUpdate moves the view camera separately, in local
 * space, with a bob driven by the body's speed.
 */
#include "weapon/FPSController.h"

#include <algorithm>
#include <cmath>

#include "platform/Random.h"
#include "platform/Time.h"

namespace pf {

namespace {
// Rigid rotations of the look: yaw about up, pitch about -x so a positive pitch looks up.
constexpr Vec3 kPitchAxis{-1, 0, 0};
}  // namespace

void FPSController::Describe(TypeBuilder<FPSController>& t) {
  t.Field("motor", &FPSController::motor)
      .Field("mouseDirection", &FPSController::mouseDirection)
      .Field("FPSCamera", &FPSController::FPSCamera)
      .Field("FPSmain", &FPSController::FPSmain)
      .Field("GunView", &FPSController::GunView)
      .Field("sensitivityXMult", &FPSController::sensitivityXMult)
      .Field("sensitivityYMult", &FPSController::sensitivityYMult)
      .Field("sensitivityX", &FPSController::sensitivityX)
      .Field("sensitivityY", &FPSController::sensitivityY)
      .Field("minimumX", &FPSController::minimumX)
      .Field("maximumX", &FPSController::maximumX)
      .Field("minimumY", &FPSController::minimumY)
      .Field("maximumY", &FPSController::maximumY)
      .Field("delayMouse", &FPSController::delayMouse)
      .Field("noiseX", &FPSController::noiseX)
      .Field("noiseY", &FPSController::noiseY)
      .Field("Noise", &FPSController::Noise)
      .Field("rotationX", &FPSController::rotationX)
      .Field("rotationY", &FPSController::rotationY)
      .Field("rotationXtemp", &FPSController::rotationXtemp)
      .Field("rotationYtemp", &FPSController::rotationYtemp)
      .Field("noisedeltaX", &FPSController::noisedeltaX)
      .Field("noisedeltaY", &FPSController::noisedeltaY)
      .Field("stunY", &FPSController::stunY)
      .Field("breathHolderValtarget", &FPSController::breathHolderValtarget)
      .Field("breathHolderVal", &FPSController::breathHolderVal)
      .Field("ControlMinX", &FPSController::ControlMinX)
      .Field("ControlMaxX", &FPSController::ControlMaxX)
      .Field("direction", &FPSController::direction)
      .Field("rotationDif", &FPSController::rotationDif)
      .Field("lastRotation", &FPSController::lastRotation)
      .Field("localCameraRotationOffset", &FPSController::localCameraRotationOffset)
      .Op("Holdbreath", &FPSController::Holdbreath)
      .Op("Stun", &FPSController::Stun)
      .Op("Boost", &FPSController::Boost);
}

// The object the look turns: FPSmain while that handle resolves, otherwise this component's own
// object. Start and Update must both use it, as restRotation belongs to it.
GameObject& FPSController::Rotated() const {
  GameObject* o = FPSmain.get();
  return o ? *o : object();
}

void FPSController::Start() {
  instance = RefTo(this);
  if (!FPSCamera.valid())
    for (ObjectHandle child : object().children())
      if (Camera* c = child.valid() ? child->GetComponentInChildren<Camera>(true) : nullptr) {
        FPSCamera = RefTo(c);
        break;
      }
  if (const Camera* cam = FPSCamera.get()) {
    localCameraPositionTemp = cam->object().localPosition();
    localCameraRotationTemp = cam->object().localRotation();
    lastRotation = cam->object().eulerAngles();
  }
  if (!motor.valid()) motor = object().GetRef<CharacterMotor>();
  if (Rigidbody* body = object().GetComponent<Rigidbody>()) body->SetFreezeRotation(true);
  // Awake has already applied any night-city facing, so the rest pose includes it when both act on
  // the same object. Update overwrites the local rotation from this value, so a later turn made
  // elsewhere is lost.
  restRotation = Rotated().localRotation();
}

void FPSController::Update() {
  const float dt = Time::deltaTime();
  const float scale = Time::timeScale();
  if (CharacterMotor* m = motor.get()) m->boostMults += dt * (1.0f - m->boostMults);
  stunY += (0.0f - stunY) / 20.0f;

  if (Noise) {
    const float t = static_cast<float>(Time::time());
    const float r1 = static_cast<float>(Random::Range(-10, 10));
    const float r2 = static_cast<float>(Random::Range(-10, 10));
    // Each frame covers a hundredth of the gap to a random target: noiseX 0.1, cos 1 and r1 10 aim
    // at 0.2, so from 0 the wobble moves 0.002 at time scale 1.
    noisedeltaX += scale * ((noiseX * std::cos(t) * r1 / 5.0f) - noisedeltaX) / 100.0f;
    noisedeltaY += scale * ((noiseY * std::sin(t) * r2 / 5.0f) - noisedeltaY) / 100.0f;
  } else {
    noisedeltaX = noisedeltaY = 0.0f;
  }

  rotationXtemp +=
      mouseDirection.x * sensitivityX * sensitivityXMult + noisedeltaX * breathHolderVal;
  rotationYtemp +=
      mouseDirection.y * sensitivityY * sensitivityYMult + noisedeltaY * breathHolderVal;
  // With delayMouse 3 and time scale 1, a third of the gap closes per frame; at time scale 0 these
  // angles hold still.
  rotationX += (rotationXtemp - rotationX) / delayMouse * scale;
  rotationY += (rotationYtemp - rotationY) / delayMouse * scale;

  // The target is pulled back with the angle, or it would keep pushing past the limit and delay a
  // turn the other way. From 58 with target 70, a step of 4 gives 62 and both become 60.
  if (rotationX >= ControlMaxX) {
    rotationX = rotationXtemp = ControlMaxX;
  } else if (rotationX <= ControlMinX) {
    rotationX = rotationXtemp = ControlMinX;
  }
  rotationX = ClampAngle(rotationX, minimumX, maximumX);
  rotationY = ClampAngle(rotationY, minimumY, maximumY);
  rotationYtemp = ClampAngle(rotationYtemp, minimumY, maximumY);

  const Quat yaw = Quat::AngleAxis(rotationX, Vec3::Up());
  // stunY is added only to the applied pitch, after the clamp, so the kick fades without shifting
  // the aim held in rotationY.
  const Quat pitch = Quat::AngleAxis(rotationY + stunY, kPitchAxis);
  // Yaw comes before pitch so that pitch tilts about the already turned sideways axis, which adds
  // no roll.
  Rotated().SetLocalRotation(restRotation * yaw * pitch);

  breathHolderVal += (breathHolderValtarget - breathHolderVal) / 10.0f;

  if (const Camera* cam = FPSCamera.get()) {
    const Vec3 now = cam->object().eulerAngles();
    rotationDif = now - lastRotation;
    lastRotation = now;
  }
}

void FPSController::FixedUpdate() {
  // Half the speed picks the band: over 6 units per second the fast bob, over 2 the normal one.
  // Standing gives frequency 0, so the bob is then the constant (0, 0.3, 0) and not zero.
  const float s = 0.5f * BodySpeed();
  float frequency = 0.0f, amplitude = 1.0f;
  if (s > 3.0f) {
    frequency = 1.8f;
    amplitude = 2.0f;
  } else if (s > 1.0f) {
    frequency = 1.0f;
  }
  const float step = Time::fixedDeltaTime();
  const float k = mathf::Clamp01(3.0f * step);
  localCameraRotationOffset = Vec3::Lerp(localCameraRotationOffset, Vec3{}, k);
  Camera* cam = FPSCamera.get();
  if (!cam) return;
  GameObject& eye = cam->object();
  const float t = static_cast<float>(Time::time());
  const Vec3 bob{std::sin(5 * frequency * t) * 0.2f * amplitude,
                 std::cos(10 * frequency * t) * 0.3f * amplitude, 0};
  eye.SetLocalPosition(Vec3::Lerp(eye.localPosition(), localCameraPositionTemp + bob, k));
  // Rebuilt from the rest rotation each step, so a forced offset fades out instead of adding up.
  const Quat target =
      Quat::Euler(localCameraRotationTemp.EulerAngles() + localCameraRotationOffset);
  eye.SetLocalRotation(Quat::Slerp(eye.localRotation(), target, 3.0f * step));
}

// Folds at most one full turn before clamping: with limits of -360 and 360, 370 becomes 10, while
// 800 becomes 440 and is clamped to 360.
float FPSController::ClampAngle(float a, float min, float max) {
  if (a < -360.0f) a += 360.0f;
  if (a > 360.0f) a -= 360.0f;
  return std::clamp(a, min, max);
}

void FPSController::TurnBy(float yawDegrees, float pitchDegrees) {
  rotationX += yawDegrees;
  rotationXtemp += yawDegrees;
  rotationY += pitchDegrees;
  rotationYtemp += pitchDegrees;
}

// The argument is the wanted visibility: true turns the gun's camera on, false turns it off.
void FPSController::HideGun(bool visible) {
  if (Camera* gunCamera = GunView.get()) gunCamera->SetEnabled(visible);
}

void FPSController::Boost(float v) {
  if (CharacterMotor* m = motor.get()) m->boostMults = v;
}

void FPSController::Jump(bool jump) {
  if (CharacterMotor* m = motor.get()) m->inputJump = jump;
}

void FPSController::Move(Vec3 d) {
  direction = d;
  if (CharacterMotor* m = motor.get()) m->inputMoveDirection = d;
}

float FPSController::BodySpeed() const {
  const CharacterMotor* m = motor.get();
  if (!m) m = object().GetComponent<CharacterMotor>();
  return m ? m->Speed() : 0.0f;
}

}  // namespace pf
