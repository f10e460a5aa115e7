/*
 * Replaces the per-step walks of Bullet's world over all its collision objects with walks over a
 * list of bodies. Adding and removing objects keeps that list, and the island manager reads the
 * same list by reference. Within a step, updateActivationState must run before
 * storeIslandActivationState, which reuses its sorted copy and its numbering.
 */
#include "engine/backends/bullet/BulletWorld.h"

#include <algorithm>
#include <cassert>

namespace pf::bullet {

namespace {
// Bullet fills the gap of a removed object with the last one, so world order drifts from the order
// of adding: removing A from A, B, C leaves C, B in the world but B, C in bodies_.
bool ByWorldOrder(const btCollisionObject* a, const btCollisionObject* b) {
  return a->getWorldArrayIndex() < b->getWorldArrayIndex();
}
}  // namespace

void IslandManager::updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) {
  ordered_ = bodies_;
  std::sort(ordered_.begin(), ordered_.end(), ByWorldOrder);
  int index = 0;
  for (btRigidBody* body : ordered_) {
    // Only dynamic bodies get a number, without gaps, because it is also their element in the
    // union-find that findUnions joins by these tags.
    if (!body->isStaticOrKinematicObject()) body->setIslandTag(index++);
    body->setCompanionId(-1);
    body->setHitFraction(1);
  }
  initUnionFind(index);
  findUnions(dispatcher, world);
}

void IslandManager::storeIslandActivationState(btCollisionWorld*) {
  int index = 0;
  for (btRigidBody* body : ordered_) {
    if (!body->isStaticOrKinematicObject()) {
      body->setIslandTag(getUnionFind().find(index));
      // Bullet's island building later reads m_sz as an index into the world's object array. With
      // a fixed shape at 0 and dynamic bodies at 1 and 3, element 1 gets 3.
      getUnionFind().getElement(index).m_sz = body->getWorldArrayIndex();
      body->setCompanionId(-1);
      ++index;
    } else {
      body->setIslandTag(-1);
      body->setCompanionId(-2);
    }
  }
}

DynamicsWorld::DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* pairCache,
                             btConstraintSolver* solver, btCollisionConfiguration* configuration)
    : btDiscreteDynamicsWorld(dispatcher, pairCache, solver, configuration) {
  // The base constructor placed its manager in memory from btAlignedAlloc, so it is destroyed and
  // freed by hand. Clearing the ownership flag stops the base destructor from doing the same to
  // the member islands_.
  m_islandManager->~btSimulationIslandManager();
  btAlignedFree(m_islandManager);
  m_islandManager = &islands_;
  m_ownsIslandManager = false;
}

DynamicsWorld::~DynamicsWorld() {
  // islands_ is gone by the time the base destructor runs, so no pointer to it is left behind.
  m_islandManager = nullptr;
}

void DynamicsWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
  btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
  // addRigidBody ends up in this override too, so bodies_ catches bodies added either way.
  if (btRigidBody* body = btRigidBody::upcast(object)) {
    bodies_.push_back(body);
  } else {
    // The marks the island passes would give it at every step.
    object->setIslandTag(-1);
    object->setCompanionId(-2);
    object->setHitFraction(1);
  }
}

void DynamicsWorld::removeRigidBody(btRigidBody* body) {
  std::erase(bodies_, body);
  btDiscreteDynamicsWorld::removeRigidBody(body);
}

void DynamicsWorld::updateAabbs() {
  if (m_forceUpdateAllAabbs) {
    btDiscreteDynamicsWorld::updateAabbs();
    return;
  }
  active_.clear();
  for (btRigidBody* body : bodies_)
    if (body->isActive()) active_.push_back(body);
  std::sort(active_.begin(), active_.end(), ByWorldOrder);
#ifndef NDEBUG
  int activeObjects = 0;
  for (int i = 0; i < m_collisionObjects.size(); ++i)
    if (m_collisionObjects[i]->isActive()) ++activeObjects;
  // An active object that is not a body would be missed by the walk below, so debug builds compare
  // the counts.
  assert(activeObjects == static_cast<int>(active_.size()) && "only bodies are ever active");
#endif
  for (btCollisionObject* o : active_) updateSingleAabb(o);
}

void DynamicsWorld::saveKinematicState(btScalar timeStep) {
  for (btRigidBody* body : bodies_) {
    if (body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
      body->saveKinematicState(timeStep);
  }
}

}  // namespace pf::bullet
