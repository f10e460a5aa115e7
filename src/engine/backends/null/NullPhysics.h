#pragma once
// NullPhysics: no physics library. Steps do nothing, queries find nothing, a character moves the
// whole way asked and is never grounded; gravity is kept so it reads back as set. Engines that do
// not choose a physics device (most tests, tools) use it.
#include "engine/physics/PhysicsDevice.h"

namespace pf {

class NullPhysics : public PhysicsDevice {
 public:
  void Step(float) override {}
  void ColliderEnabled(Collider&) override {}
  void ColliderDisabled(Collider&) override {}
  void BodyEnabled(Rigidbody&) override {}
  void BodyDisabled(Rigidbody&) override {}
  bool Raycast(Vec3, Vec3, float, int, RaycastHit*) override { return false; }
  void RaycastAll(Vec3, Vec3, float, int, std::vector<RaycastHit>&) override {}
  void OverlapBounds(Vec3, Vec3, int, std::vector<ColliderBounds>&) override {}
  Vec3 gravity() const override { return gravity_; }
  void SetGravity(Vec3 g) override { gravity_ = g; }
  void SyncTransforms() override {}
  Vec3 SweepCharacter(CharacterController&, Vec3 delta, bool& grounded) override {
    grounded = false;
    return delta;
  }

 private:
  Vec3 gravity_{0, -9.81f, 0};
};

}  // namespace pf
