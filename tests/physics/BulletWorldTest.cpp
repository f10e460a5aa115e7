// The backend's Bullet world walks only the bodies in the step's passes that the library runs
// over every collision object: stepped side by side with the library's own world through the same
// script, it must come out bit for bit the same.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/backends/bullet/BulletWorld.h"

namespace pf::test {
namespace {

// One world with everything it needs, and the objects a script put into it.
template <class World>
struct Rig {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  World world{&dispatcher, &broadphase, &solver, &configuration};
  btBoxShape box{btVector3(0.5f, 0.5f, 0.5f)};
  btBoxShape slab{btVector3(20, 0.5f, 20)};
  btSphereShape ball{0.5f};
  std::vector<std::unique_ptr<btCollisionObject>> fixed;
  std::vector<std::unique_ptr<btRigidBody>> bodies;

  Rig() {
    world.setForceUpdateAllAabbs(false);
    world.setGravity(btVector3(0, -9.81f, 0));
  }
  ~Rig() {
    for (auto& b : bodies) world.removeRigidBody(b.get());
    for (auto& f : fixed) world.removeCollisionObject(f.get());
  }
  void Fixed(btCollisionShape* shape, btVector3 at) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(shape);
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
    o->setActivationState(ISLAND_SLEEPING);
    world.addCollisionObject(o.get(), 1, -1);
    fixed.push_back(std::move(o));
  }
  void Body(btVector3 at, bool kinematic, bool neverSleeps) {
    btScalar mass = kinematic ? 0 : 1;
    // Balls never settle (nothing stops them rolling): the bodies that may sleep are boxes.
    btCollisionShape* shape =
        neverSleeps && !kinematic ? static_cast<btCollisionShape*>(&ball) : &box;
    btVector3 inertia(0, 0, 0);
    if (!kinematic) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), at);
    auto b = std::make_unique<btRigidBody>(info);
    if (kinematic)
      b->setCollisionFlags(b->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (neverSleeps || kinematic) b->setActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(b.get(), 1, -1);
    bodies.push_back(std::move(b));
  }
  void RemoveFixed(size_t i) {
    world.removeCollisionObject(fixed[i].get());
    fixed.erase(fixed.begin() + static_cast<long>(i));
  }
  void RemoveBody(size_t i) {
    world.removeRigidBody(bodies[i].get());
    bodies.erase(bodies.begin() + static_cast<long>(i));
  }
};

struct Snapshot {
  std::vector<btScalar> values;
  std::vector<int> states;
};

template <class World>
Snapshot Take(Rig<World>& r) {
  Snapshot s;
  for (auto& b : r.bodies) {
    const btTransform& t = b->getWorldTransform();
    for (int i = 0; i < 3; ++i) {
      s.values.push_back(t.getOrigin()[i]);
      s.values.push_back(b->getLinearVelocity()[i]);
      s.values.push_back(b->getAngularVelocity()[i]);
      for (int j = 0; j < 3; ++j) s.values.push_back(t.getBasis()[i][j]);
    }
    s.states.push_back(b->getActivationState());
    s.states.push_back(b->getIslandTag());
  }
  for (int i = 0; i < r.world.getNumCollisionObjects(); ++i) {
    const btBroadphaseProxy* proxy = r.world.getCollisionObjectArray()[i]->getBroadphaseHandle();
    const btVector3 &lo = proxy->m_aabbMin, &hi = proxy->m_aabbMax;
    for (int k = 0; k < 3; ++k) {
      s.values.push_back(lo[k]);
      s.values.push_back(hi[k]);
    }
  }
  s.states.push_back(r.dispatcher.getNumManifolds());
  s.states.push_back(r.broadphase.getOverlappingPairCache()->getNumOverlappingPairs());
  return s;
}

bool SameBits(const Snapshot& a, const Snapshot& b) {
  return a.states == b.states && a.values.size() == b.values.size() &&
         std::memcmp(a.values.data(), b.values.data(), a.values.size() * sizeof(btScalar)) == 0;
}

// Adds, removes (which reorders the worlds' object lists), moves a kinematic body, and lets
// bodies fall, collide, come to rest, fall asleep and be woken.
template <class World>
void Script(Rig<World>& r, int step) {
  if (step == 0) {
    r.Fixed(&r.slab, {0, -0.5f, 0});
    for (int i = 0; i < 6; ++i) r.Fixed(&r.box, {i * 1.5f - 4, 0.5f, 3});
    for (int i = 0; i < 5; ++i) r.Body({i * 0.8f - 2, 2.0f + i, 3 + 0.3f * i}, false, i % 2 == 0);
    r.Body({-6, 0.5f, 0}, true, true);
  }
  if (step == 40) {
    r.RemoveFixed(2);
    r.RemoveBody(1);
    r.Body({0, 4, 3}, false, false);
    r.Fixed(&r.box, {2, 0.5f, -2});
  }
  if (step == 90) r.RemoveBody(0);
  if (step == 500) r.Body({0.8f, 3, 3.3f}, false, false);  // falls on bodies asleep by then
  // The kinematic body sweeps through the row, then stands.
  for (auto& b : r.bodies)
    if (b->isKinematicObject() && step < 150) {
      btTransform t = b->getWorldTransform();
      t.setOrigin(t.getOrigin() + btVector3(0.05f, 0, 0.02f));
      b->setWorldTransform(t);
    }
}

TEST(BulletWorldTest, StepsBitForBitAsTheLibrarysOwnWorld) {
  Rig<btDiscreteDynamicsWorld> library;
  Rig<bullet::DynamicsWorld> ours;
  bool sleptAtSomePoint = false;
  for (int step = 0; step < 700; ++step) {
    Script(library, step);
    Script(ours, step);
    library.world.stepSimulation(1.0f / 60, 0);
    ours.world.stepSimulation(1.0f / 60, 0);
    ASSERT_TRUE(SameBits(Take(library), Take(ours))) << "after step " << step;
    for (auto& b : ours.bodies) sleptAtSomePoint |= b->getActivationState() == ISLAND_SLEEPING;
  }
  EXPECT_TRUE(sleptAtSomePoint) << "the script should let a body fall asleep";
  ASSERT_GT(ours.dispatcher.getNumManifolds(), 0);
}

}  // namespace
}  // namespace pf::test
