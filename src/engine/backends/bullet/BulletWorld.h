#pragma once
// The Bullet world the backend steps: the library's own, with the passes of a step that walk
// every collision object walking the bodies only. The fixed shapes (most of a level's objects)
// sleep from the moment they are added and no step wakes them, so those passes never do anything
// with them; each pass here does exactly what the library's does, in the same order.
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

#include <vector>

namespace pf::bullet {

// Islands are formed of the bodies only: the library's island passes give every object its
// island and solver marks, the fixed shapes' being the same every step (no island, no solver
// body), so these passes set them once, when the shape is added, and walk the bodies.
class IslandManager final : public btSimulationIslandManager {
 public:
  explicit IslandManager(const std::vector<btRigidBody*>& bodies) : bodies_(bodies) {}
  void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override;
  void storeIslandActivationState(btCollisionWorld* world) override;

 private:
  const std::vector<btRigidBody*>& bodies_;  // the world's bodies
  std::vector<btRigidBody*> ordered_;        // the same in the world's order of objects
};

class DynamicsWorld final : public btDiscreteDynamicsWorld {
 public:
  DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* pairCache,
                btConstraintSolver* solver, btCollisionConfiguration* configuration);
  ~DynamicsWorld() override;

  void addCollisionObject(btCollisionObject* object, int group, int mask) override;
  void removeRigidBody(btRigidBody* body) override;

  // The bounds of the active objects, in the world's order of objects (that order decides how
  // the broadphase's trees and its list of pairs are updated).
  void updateAabbs() override;

 protected:
  void saveKinematicState(btScalar timeStep) override;

 private:
  // Every body in the world, whatever its kind (the library's list of non-static bodies leaves
  // out kinematic ones, which carry the static flag as well).
  std::vector<btRigidBody*> bodies_;
  std::vector<btCollisionObject*> active_;
  IslandManager islands_{bodies_};
};

}  // namespace pf::bullet
