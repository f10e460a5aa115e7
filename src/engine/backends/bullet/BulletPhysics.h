#pragma once
// The physics backend on Bullet: owns the Bullet world and one record per scene object that has
// live colliders or a live body (the Bullet objects, shapes and what was last exchanged with the
// components). An engine made with EngineDef::physics = CreateBulletPhysics owns it: the world
// steps it and the queries of platform/Physics.h reach it.
//
// Callbacks used: the components' enable/disable calls and the frame loop's Step (through
// PhysicsDevice). Invariants: exactly one Bullet step per Step call, of exactly that length; a
// collider or body is in the Bullet world only while it is active and enabled; Bullet headers stay
// inside this folder (this header names none).
#include <cstdint>
#include <memory>

#include "engine/World.h"
#include "engine/physics/PhysicsDevice.h"

namespace pf {

class BulletPhysics final : public PhysicsDevice {
 public:
  explicit BulletPhysics(World& world);
  ~BulletPhysics() override;
  BulletPhysics(const BulletPhysics&) = delete;
  BulletPhysics& operator=(const BulletPhysics&) = delete;

  // PhysicsDevice
  void Step(float seconds) override;
  void ColliderEnabled(Collider& c) override;
  void ColliderDisabled(Collider& c) override;
  void BodyEnabled(Rigidbody& b) override;
  void BodyDisabled(Rigidbody& b) override;
  bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
               RaycastHit* hit) override;
  void RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
                  std::vector<RaycastHit>& out) override;
  void OverlapBounds(Vec3 min, Vec3 max, int layerMask, std::vector<ColliderBounds>& out) override;
  Vec3 gravity() const override;
  void SetGravity(Vec3 g) override;
  void SyncTransforms() override;
  Vec3 SweepCharacter(CharacterController& c, Vec3 delta, bool& grounded) override;

  // What the library itself did, for tests: its internal steps and the length of the last one.
  uint64_t librarySteps() const;
  float lastLibraryStepSeconds() const;
  // Bullet collision objects in the Bullet world, as the next query sees it.
  int objectsInWorld();

  struct Impl;

 private:
  World& world_;
  std::unique_ptr<Impl> impl_;
};

// The device for EngineDef::physics.
std::unique_ptr<PhysicsDevice> CreateBulletPhysics(World& world);

}  // namespace pf
