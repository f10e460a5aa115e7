#pragma once
// Inside the Bullet backend: the Bullet world and one Entry per scene object with live colliders
// or a live body. An Entry is "attached" when its Bullet objects exist and are in the world; any
// change to its set of colliders or body detaches it, and the next sync (before any step or
// query) attaches it again from the components' current values.
//
// A sync visits only what can have changed: the entries detached since the last one, every entry
// with a body (the game may change its settings or velocity), and the entries of the objects the
// world lists as moved (pose, parent, scale or layer) with their subtrees. A fixed collider's
// shape values are read when it is attached, so a change to them shows once the collider is
// enabled again or its object moves.
//
// Invariants: every Bullet collision object's user pointer is its Entry and lives no longer than
// the Entry's attachment; collider and body pointers in an Entry are removed in the components'
// OnDisable, before they can be freed.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

#include "engine/backends/bullet/BulletPhysics.h"
#include "engine/backends/bullet/BulletRayMemo.h"
#include "engine/backends/bullet/BulletShapes.h"
#include "engine/backends/bullet/BulletWorld.h"

namespace pf {

namespace bullet {

struct ColliderSlot {
  Collider* collider = nullptr;
  ShapeKind kind = ShapeKind::kBox;
  ShapeKey key;
  BuiltShape built;
  std::unique_ptr<btCollisionObject> object;  // when the shape stands alone (not in a body)
  Vec3 lastPosition;
  Quat lastRotation;
};

struct BodyConfig {
  float mass = 1;
  bool kinematic = false;
  bool gravity = true;
  int constraints = 0;
  bool operator==(const BodyConfig&) const = default;
};

struct Entry {
  ObjectHandle handle;
  int layer = 0;
  bool attached = false;
  std::vector<ColliderSlot> colliders;
  Rigidbody* body = nullptr;
  BodyConfig config;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btEmptyShape> empty;  // the shape of a body without colliders
  std::unique_ptr<btRigidBody> rigid;
  std::vector<int> childSlot;  // compound child index -> collider slot
  // Last values exchanged with the object and the body component: a difference is a change made
  // by the game since.
  Vec3 position;
  Quat rotation;
  Vec3 velocity, angularVelocity;
  Vec3 preStepVelocity;  // for the relative velocity of contacts that begin in the step

  bool dynamic() const { return rigid && !config.kinematic; }
  bool unused() const { return colliders.empty() && body == nullptr; }
};

// A collider named by value, so that remembered contacts never point at freed components.
using ColliderKey = std::array<uint32_t, 3>;  // object index, generation, component serial
inline ColliderKey KeyOfCollider(const Collider& c) {
  return {c.gameObject().index(), c.gameObject().generation(), c.serial()};
}
using PairKey = std::array<uint32_t, 6>;

// Rejects pairs that cannot produce a contact worth solving: two fixed shapes, or two shapes of
// the same scene object (a body and its own mesh collider).
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

// Bullet fills its contact-manifold and collision-algorithm pools when the world is made (4096 of
// each by default, 3.6 MB written at start). A level keeps far fewer pairs in contact, and past a
// pool Bullet allocates each further one on its own, so smaller pools change nothing but the start.
inline btDefaultCollisionConstructionInfo PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return info;
}

}  // namespace bullet

struct BulletPhysics::Impl {
  explicit Impl(World& w);
  ~Impl();

  // Entries.
  bullet::Entry& EntryFor(ObjectHandle h);
  bullet::Entry* FindEntry(ObjectHandle h);
  void Changed(bullet::Entry& e);  // detaches and queues a rebuild (or drops an empty entry)
  void Attach(bullet::Entry& e);
  void Detach(bullet::Entry& e);
  void SyncEntry(bullet::Entry& e);
  // With the object's world rotation and scale already known.
  void SyncEntry(bullet::Entry& e, GameObject& o, Quat rotation, Vec3 scale);
  void SyncAll();
  // The world rotation and scale of an object, handed down to its children.
  struct WorldFrame {
    Quat rotation;
    Vec3 scale;
  };
  // The entries of an object that moved and of its subtree.
  void SyncTree(ObjectHandle h, const WorldFrame* parent = nullptr);
  void EnsureSynced();  // SyncAll unless nothing can have moved since the last one
  void ForgetContacts(const bullet::ColliderKey& key);
  // The collider a Bullet object stands for (childIndex: the compound child, or -1).
  Collider* ColliderOf(const btCollisionObject* co, int childIndex) const;

  // Step.
  void PushBody(bullet::Entry& e, float seconds);
  void PullBody(bullet::Entry& e);
  void NotifyNewContacts();

  World& world;
  btDefaultCollisionConfiguration configuration{bullet::PoolSizes()};
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  bullet::DynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};
  bullet::PairFilter pairFilter;

  std::unordered_map<uint64_t, std::unique_ptr<bullet::Entry>> entries;
  // The entry of each object slot index, so that a sync's walk over a moved subtree finds an
  // object's entry (or that it has none) without a hash look-up; kSharedSlot where two entries
  // hold one index (an entry outliving its object), which sends FindEntry to the map.
  std::vector<bullet::Entry*> bySlot;
  static inline bullet::Entry* const kSharedSlot = reinterpret_cast<bullet::Entry*>(1);
  bool dirty = false;
  std::vector<ObjectHandle> changed;   // entries detached since the last sync
  std::vector<bullet::Entry*> bodies;  // the entries with a body
  // A sync's lists of moved objects and their keys, kept so that their storage is reused.
  std::vector<ObjectHandle> movedScratch;
  std::vector<uint64_t> movedKeys;
  uint64_t syncedFrame = ~0ull;
  uint64_t syncedStep = ~0ull;
  uint64_t steps = 0;     // Step calls
  uint64_t libSteps = 0;  // Bullet's internal steps (its tick callback)
  float libStepSeconds = 0;
  std::set<bullet::PairKey> touching;  // collider pairs in contact after the last step
  bullet::RayMemo rays;                // all-hits ray tests' hits, per shape
};

}  // namespace pf
