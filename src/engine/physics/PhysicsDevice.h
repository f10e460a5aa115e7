#pragma once
// What the frame loop, the physics components and the queries of platform/Physics.h need of a
// physics library. The engine owns one (EngineDef::physics; NullPhysics by default) for its
// whole life, so it receives every collider and body that is active and enabled.
//
// Invariant: a component handed to ColliderEnabled/BodyEnabled is handed to the matching Disabled
// call before it is freed (the world always disables a component before destroying it), so the
// backend may keep its pointer until then.
#include <vector>

#include "platform/Physics.h"

namespace pf {

class PhysicsDevice {
 public:
  virtual ~PhysicsDevice() = default;

  // Advances the simulation by exactly one step of `seconds` (the world calls it after each round
  // of the components' physics steps).
  virtual void Step(float seconds) = 0;

  virtual void ColliderEnabled(Collider& c) = 0;
  virtual void ColliderDisabled(Collider& c) = 0;
  virtual void BodyEnabled(Rigidbody& b) = 0;
  virtual void BodyDisabled(Rigidbody& b) = 0;

  // direction is normalised and maxDistance positive and finite when these are called.
  virtual bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
                       RaycastHit* hit) = 0;
  virtual void RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
                          std::vector<RaycastHit>& out) = 0;
  virtual void OverlapBounds(Vec3 min, Vec3 max, int layerMask,
                             std::vector<ColliderBounds>& out) = 0;
  virtual Vec3 gravity() const = 0;
  virtual void SetGravity(Vec3 g) = 0;
  virtual void SyncTransforms() = 0;
  // Sweeps the controller's capsule by delta and returns the displacement it can make; grounded
  // tells whether it touched something below.
  virtual Vec3 SweepCharacter(CharacterController& c, Vec3 delta, bool& grounded) = 0;
};

// The current engine's device, or nullptr with no engine (queries then find nothing).
PhysicsDevice* CurrentPhysics();

// Engine-side access to a body's queued forces (the backend applies and clears them each step).
class BodySync {
 public:
  static Vec3 TakeForce(Rigidbody& b) { return Take(b.pendingForce_); }
  static Vec3 TakeTorque(Rigidbody& b) { return Take(b.pendingTorque_); }
  static Vec3 TakeTorqueImpulse(Rigidbody& b) { return Take(b.pendingTorqueImpulse_); }

 private:
  static Vec3 Take(Vec3& v) {
    Vec3 out = v;
    v = {};
    return out;
  }
};

}  // namespace pf
