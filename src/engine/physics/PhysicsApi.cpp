// The physics queries and component calls of platform/Physics.h, forwarded to the current
// engine's physics device. Outside input (NaN, zero direction, non-positive length) finds nothing.
#include <cmath>

#include "engine/Engine.h"
#include "engine/physics/PhysicsDevice.h"
#include "platform/Time.h"

namespace pf {

namespace {
const Vec3 kDefaultGravity{0, -9.81f, 0};

bool Finite(Vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Normalises the ray and clamps its length; false when the query cannot hit anything.
bool PrepareRay(Vec3 origin, Vec3& direction, float& maxDistance) {
  // Infinity passes as maxDistance and is cut to kLongestRay below; NaN would slip through the
  // comparisons, so it is refused here.
  if (!CurrentPhysics() || !Finite(origin) || !Finite(direction) || std::isnan(maxDistance))
    return false;
  // The length only normalises the direction and does not scale the distance: direction (0, 0, 2)
  // with maxDistance 10 becomes (0, 0, 1), still 10 units long. A near-zero length is refused
  // before the division.
  float length = direction.Magnitude();
  if (length <= 1e-12f || maxDistance <= 0) return false;
  direction = direction / length;
  // A ray test needs an end point; this is far beyond any scene.
  constexpr float kLongestRay = 1e7f;
  if (maxDistance > kLongestRay) maxDistance = kLongestRay;
  return true;
}
}  // namespace

// Null without an engine or when the engine has no physics device, so callers test it before use.
PhysicsDevice* CurrentPhysics() {
  Engine* engine = Engine::Current();
  return engine ? engine->physics() : nullptr;
}

namespace physics {

bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask, RaycastHit* hit) {
  // A true result also means a device exists, so the next line needs no test. On false, hit is
  // left untouched.
  if (!PrepareRay(origin, direction, maxDistance)) return false;
  return CurrentPhysics()->Raycast(origin, direction, maxDistance, layerMask, hit);
}

std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, int layerMask) {
  std::vector<RaycastHit> out;
  RaycastAll(origin, direction, maxDistance, layerMask, &out);
  return out;
}

int RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
               std::vector<RaycastHit>* out) {
  // Cleared first, so a refused query leaves an empty list rather than the results of an earlier
  // call.
  out->clear();
  if (!PrepareRay(origin, direction, maxDistance)) return 0;
  CurrentPhysics()->RaycastAll(origin, direction, maxDistance, layerMask, *out);
  return static_cast<int>(out->size());
}

int OverlapBounds(Vec3 min, Vec3 max, int layerMask, std::vector<ColliderBounds>* out) {
  out->clear();
  if (!CurrentPhysics() || !Finite(min) || !Finite(max)) return 0;
  CurrentPhysics()->OverlapBounds(min, max, layerMask, *out);
  return static_cast<int>(out->size());
}

Vec3 gravity() {
  return CurrentPhysics() ? CurrentPhysics()->gravity() : kDefaultGravity;
}

// Without a device the value is not kept, and gravity() goes on returning the default.
void SetGravity(Vec3 g) {
  if (CurrentPhysics() && Finite(g)) CurrentPhysics()->SetGravity(g);
}

void SyncTransforms() {
  if (CurrentPhysics()) CurrentPhysics()->SyncTransforms();
}

}  // namespace physics

Rigidbody* Collider::attachedRigidbody() const {
  Rigidbody* b = object().GetComponent<Rigidbody>();
  // A disabled or inactive body counts as no body.
  return b && b->isActiveAndEnabled() ? b : nullptr;
}

void Collider::OnEnable() {
  if (CurrentPhysics()) CurrentPhysics()->ColliderEnabled(*this);
}

void Collider::OnDisable() {
  if (CurrentPhysics()) CurrentPhysics()->ColliderDisabled(*this);
}

// Moves by what the sweep allows, or by the whole delta when there is no device or the controller
// is inactive. A non-finite delta changes nothing, not even grounded_ or velocity_.
void CharacterController::Move(Vec3 delta) {
  if (!Finite(delta)) return;
  GameObject& o = object();
  Vec3 moved = delta;
  // Reset for each move, so it ends up true only if the sweep sets it.
  grounded_ = false;
  if (CurrentPhysics() && isActiveAndEnabled())
    moved = CurrentPhysics()->SweepCharacter(*this, delta, grounded_);
  o.SetPosition(o.position() + moved);
  float dt = Time::deltaTime();
  // Based on the distance really moved, not the one asked for: 0.1 units in 0.02 s gives 5 units
  // per second. With no time passed the velocity is zero, which avoids dividing by zero.
  velocity_ = dt > 0 ? moved / dt : Vec3{};
}

void Rigidbody::OnEnable() {
  if (CurrentPhysics()) CurrentPhysics()->BodyEnabled(*this);
}

void Rigidbody::OnDisable() {
  if (CurrentPhysics()) CurrentPhysics()->BodyDisabled(*this);
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
  if (!Finite(force) || isKinematic) return;
  // The floor keeps the impulse division finite for a zero or negative mass.
  float m = mass > 1e-7f ? mass : 1e-7f;
  switch (mode) {
    case ForceMode::kForce:
      pendingForce_ += force;
      break;
    case ForceMode::kAcceleration:
      // Scaled by mass to be stored as a force: acceleration 3 on mass 2 adds 6 to pendingForce_.
      pendingForce_ += force * m;
      break;
    case ForceMode::kImpulse:
      // Takes effect at once, unlike the two modes above: impulse 6 on mass 2 adds 3 to the
      // velocity.
      velocity += force / m;
      break;
    case ForceMode::kVelocityChange:
      velocity += force;
      break;
  }
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
  if (!Finite(torque) || isKinematic) return;
  switch (mode) {
    case ForceMode::kForce:
      pendingTorque_ += torque;
      break;
    case ForceMode::kImpulse:
      pendingTorqueImpulse_ += torque;
      break;
    case ForceMode::kAcceleration:
      // Applied immediately as one fixed step's worth, not collected as in AddForce: 10 with a
      // step of 0.02 s adds 0.2.
      angularVelocity += torque * Time::fixedDeltaTime();
      break;
    case ForceMode::kVelocityChange:
      angularVelocity += torque;
      break;
  }
}

// Changes only the bits of kFreezeRotation, so other constraints on the body survive both calls.
void Rigidbody::SetFreezeRotation(bool freeze) {
  if (freeze) {
    constraints |= RigidbodyConstraints::kFreezeRotation;
  } else {
    constraints &= ~RigidbodyConstraints::kFreezeRotation;
  }
}

}  // namespace pf
