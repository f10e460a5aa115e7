// Entries: building, removing and syncing the Bullet objects of one scene object.
#include <algorithm>
#include <cmath>

#include "engine/backends/bullet/BulletScene.h"

namespace pf {

using bullet::ColliderSlot;
using bullet::Entry;
using bullet::FromBt;
using bullet::ShapeKind;
using bullet::ToBt;

namespace {
// Puts the index in the upper half: index 3, generation 2 gives 0x0000000300000002. A reused index
// thus gets a new key.
uint64_t EntryKey(ObjectHandle h) {
  return (uint64_t{h.index()} << 32) | h.generation();
}

// The settings whose change makes SyncEntry rebuild the body; velocities are not among them.
bullet::BodyConfig ConfigOf(const Rigidbody& b) {
  return {b.mass, b.isKinematic, b.useGravity, b.constraints};
}

btTransform Pose(Vec3 p, Quat q) {
  return btTransform(ToBt(q), ToBt(p));
}

// A character's capsule stays upright whatever its object's rotation.
void SlotPose(const ColliderSlot& s, Vec3 p, Quat q, Vec3 scale, Vec3& outP, Quat& outQ) {
  // The center is in the object's local units: (0, 1, 0) at scale 2 gives an offset of (0, 2, 0).
  Vec3 offset = Vec3::Scale(s.collider->center, scale);
  if (s.kind == ShapeKind::kCharacter) {
    outP = p + offset;
    outQ = Quat::Identity();
  } else {
    outP = p + q * offset;
    outQ = q;
  }
}

// A frozen axis gets factor 0, which cancels motion along or about it; a free one gets 1.
btVector3 Factors(int constraints, int x, int y, int z) {
  return {(constraints & x) ? 0.0f : 1.0f, (constraints & y) ? 0.0f : 1.0f,
          (constraints & z) ? 0.0f : 1.0f};
}
}  // namespace

// Both sides must accept each other's group. Pairs in which neither object is dynamic are dropped,
// as neither could be pushed.
bool bullet::PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
      !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
    return false;
  auto* ca = static_cast<const btCollisionObject*>(a->m_clientObject);
  auto* cb = static_cast<const btCollisionObject*>(b->m_clientObject);
  if (ca->isStaticOrKinematicObject() && cb->isStaticOrKinematicObject()) return false;
  // The user pointer is the entry, so a body does not collide with a fixed mesh on its own scene
  // object.
  return ca->getUserPointer() != cb->getUserPointer();
}

Entry& BulletPhysics::Impl::EntryFor(ObjectHandle h) {
  auto& slot = entries[EntryKey(h)];
  if (!slot) {
    slot = std::make_unique<Entry>();
    slot->handle = h;
    if (bySlot.size() <= h.index()) bySlot.resize(h.index() + 1, nullptr);
    Entry*& bySlotEntry = bySlot[h.index()];
    // Entries of two generations can be alive at one index. The slot is then marked as shared and
    // stays so, which sends FindEntry to the map for that index.
    bySlotEntry = bySlotEntry == nullptr ? slot.get() : kSharedSlot;
  }
  return *slot;
}

Entry* BulletPhysics::Impl::FindEntry(ObjectHandle h) {
  Entry* e = h.index() < bySlot.size() ? bySlot[h.index()] : nullptr;
  // The handle is compared as well, so a stale handle does not find the entry of a newer object at
  // the same index.
  if (e != kSharedSlot) return e && e->handle == h ? e : nullptr;
  auto it = entries.find(EntryKey(h));
  return it == entries.end() ? nullptr : it->second.get();
}

// Takes the entry's Bullet objects out at once and leaves the rebuilding to the next sync. An
// unused entry is destroyed here, so the caller's reference may be dead afterwards.
void BulletPhysics::Impl::Changed(Entry& e) {
  Detach(e);
  if (e.unused()) {
    if (e.handle.index() < bySlot.size() && bySlot[e.handle.index()] == &e)
      bySlot[e.handle.index()] = nullptr;
    entries.erase(EntryKey(e.handle));
    return;
  }
  dirty = true;
  // Queues the handle and not the pointer: if the entry is gone by the next sync, the lookup
  // simply finds nothing.
  changed.push_back(e.handle);
}

void BulletPhysics::Impl::Detach(Entry& e) {
  // Records are keyed by object address, which a later object may reuse.
  rays.Forget();
  for (ColliderSlot& s : e.colliders) {
    if (s.object) dynamics.removeCollisionObject(s.object.get());
    s.object.reset();
  }
  if (e.rigid) dynamics.removeRigidBody(e.rigid.get());
  e.rigid.reset();
  e.compound.reset();
  e.empty.reset();
  e.childSlot.clear();
  // Shapes go last, since the collision objects and the compound point to them without owning
  // them.
  for (ColliderSlot& s : e.colliders) s.built = {};
  e.attached = false;
}

// Builds the Bullet objects of a detached entry. With a body, the colliders other than meshes
// become children of one compound; what is left over becomes fixed objects. If the scene object is
// gone, the entry stays unattached.
void BulletPhysics::Impl::Attach(Entry& e) {
  GameObject* o = e.handle.get();
  if (!o) return;
  Vec3 p = o->position(), scale = o->lossyScale();
  Quat q = o->rotation();
  e.layer = o->layer();
  int group = physics::LayerBit(e.layer);
  for (ColliderSlot& s : e.colliders) {
    s.key = bullet::KeyOf(*s.collider, s.kind, scale);
    s.built = bullet::BuildShape(*s.collider, s.key);
  }

  if (e.body) {
    Rigidbody& b = *e.body;
    e.config = ConfigOf(b);
    e.compound = std::make_unique<btCompoundShape>();
    bool allTriggers = true;
    for (size_t i = 0; i < e.colliders.size(); ++i) {
      ColliderSlot& s = e.colliders[i];
      // Triangle meshes cannot move with a body in Bullet: they stay fixed shapes on their own.
      if (!s.built.shape || s.kind == ShapeKind::kMesh) continue;
      btTransform local(btQuaternion::getIdentity(), ToBt(Vec3::Scale(s.collider->center, scale)));
      e.compound->addChildShape(local, s.built.shape.get());
      // Maps a child number back to its collider: a mesh, a box and a sphere in that order give
      // {1, 2}, as the mesh is skipped. ColliderOf relies on this.
      e.childSlot.push_back(static_cast<int>(i));
      allTriggers = allTriggers && s.collider->isTrigger;
    }
    btCollisionShape* shape = e.compound.get();
    // A body with no usable collider still needs a shape in Bullet, so it gets an empty one and
    // can move without touching anything.
    if (e.childSlot.empty()) {
      e.empty = std::make_unique<btEmptyShape>();
      shape = e.empty.get();
    }
    // Bullet takes mass 0 as immovable, which suits a kinematic body. A dynamic one is held above
    // zero so that it does not turn static.
    float mass = e.config.kinematic ? 0.0f : std::max(e.config.mass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    if (!e.config.kinematic) {
      if (e.childSlot.empty()) {
        // The empty shape has no extent to derive inertia from; a small value in proportion to the
        // mass lets the body still turn.
        inertia = btVector3(0.1f, 0.1f, 0.1f) * mass;
      } else {
        e.compound->calculateLocalInertia(mass, inertia);
      }
    }
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = Pose(p, q);
    e.rigid = std::make_unique<btRigidBody>(info);
    e.rigid->setUserPointer(&e);
    // Marks a body, whose collider is found through childSlot; a fixed shape carries its
    // collider's index instead.
    e.rigid->setUserIndex(-1);
    int flags = e.rigid->getCollisionFlags();
    if (e.config.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    // The flag covers the whole body, so one solid collider among triggers makes all of it respond
    // to contacts.
    if (allTriggers && !e.childSlot.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    e.rigid->setCollisionFlags(flags);
    // Sleeping bodies would not notice a support that is moved or removed under them.
    e.rigid->setActivationState(DISABLE_DEACTIVATION);
    // Set before the body is added, because adding it would otherwise give it the world's gravity;
    // later changes of that gravity pass it by as well.
    if (!e.config.gravity) e.rigid->setFlags(e.rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    using namespace RigidbodyConstraints;
    e.rigid->setLinearFactor(
        Factors(e.config.constraints, kFreezePositionX, kFreezePositionY, kFreezePositionZ));
    e.rigid->setAngularFactor(
        Factors(e.config.constraints, kFreezeRotationX, kFreezeRotationY, kFreezeRotationZ));
    if (!e.config.kinematic) {
      e.rigid->setLinearVelocity(ToBt(b.velocity));
      // The component's angular velocity is in degrees per second: 180 becomes about 3.14.
      e.rigid->setAngularVelocity(ToBt(b.angularVelocity * kDeg2Rad));
    }
    dynamics.addRigidBody(e.rigid.get(), group, -1);
    if (!e.config.gravity) e.rigid->setGravity(btVector3(0, 0, 0));
    // Remembers what was handed to Bullet, so SyncEntry can tell when the game has moved the
    // object since.
    e.position = p;
    e.rotation = q;
    e.velocity = b.velocity;
    e.angularVelocity = b.angularVelocity;
  }

  // Handles what the compound did not take: the meshes beside a body, or all built shapes when
  // there is no body.
  for (size_t i = 0; i < e.colliders.size(); ++i) {
    ColliderSlot& s = e.colliders[i];
    bool inBody =
        std::find(e.childSlot.begin(), e.childSlot.end(), static_cast<int>(i)) != e.childSlot.end();
    if (!s.built.shape || inBody) continue;
    SlotPose(s, p, q, scale, s.lastPosition, s.lastRotation);
    s.object = std::make_unique<btCollisionObject>();
    s.object->setCollisionShape(s.built.shape.get());
    s.object->setWorldTransform(Pose(s.lastPosition, s.lastRotation));
    s.object->setUserPointer(&e);
    s.object->setUserIndex(static_cast<int>(i));
    // A fixed shape never wakes: a step leaves its bounds alone, and it still meets bodies.
    s.object->setActivationState(ISLAND_SLEEPING);
    if (s.collider->isTrigger) {
      s.object->setCollisionFlags(s.object->getCollisionFlags() |
                                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
    dynamics.addCollisionObject(s.object.get(), group, -1);
  }
  e.attached = true;
}

void BulletPhysics::Impl::SyncEntry(Entry& e) {
  GameObject* o = e.handle.get();
  if (!o) return;
  SyncEntry(e, *o, o->rotation(), o->lossyScale());
}

// Moves the existing Bullet objects when only the pose differs and rebuilds the whole entry
// otherwise. The rotation and scale are passed in so that SyncTree can supply ones it has already
// worked out.
void BulletPhysics::Impl::SyncEntry(Entry& e, GameObject& object, Quat q, Vec3 scale) {
  GameObject* o = &object;
  // A new layer needs a rebuild because the collision group is fixed when an object is added.
  // Scale counts through the shape keys compared below.
  bool rebuild = !e.attached || o->layer() != e.layer || (e.body && ConfigOf(*e.body) != e.config);
  for (size_t i = 0; i < e.colliders.size() && !rebuild; ++i) {
    const ColliderSlot& s = e.colliders[i];
    rebuild = bullet::KeyOf(*s.collider, s.kind, scale) != s.key;
  }
  if (rebuild) {
    Detach(e);
    Attach(e);
    return;
  }
  Vec3 p = o->position();
  for (ColliderSlot& s : e.colliders) {
    if (!s.object) continue;
    Vec3 sp;
    Quat sq;
    SlotPose(s, p, q, scale, sp, sq);
    if (sp == s.lastPosition && sq == s.lastRotation) continue;
    s.lastPosition = sp;
    s.lastRotation = sq;
    s.object->setWorldTransform(Pose(sp, sq));
    dynamics.updateSingleAabb(s.object.get());
  }
  if (e.rigid && (p != e.position || q != e.rotation)) {
    // Moved by the game: a kinematic body follows, a dynamic one is placed there.
    e.position = p;
    e.rotation = q;
    e.rigid->setCenterOfMassTransform(Pose(p, q));
    dynamics.updateSingleAabb(e.rigid.get());
  }
}

void BulletPhysics::Impl::SyncTree(ObjectHandle h, const WorldFrame* parent) {
  GameObject* o = h.get();
  if (!o) return;
  Entry* e = FindEntry(h);
  // A leaf without an entry has nothing to sync. A parent without one is still walked, as its
  // descendants may have entries.
  if (!e && o->children().empty()) return;
  // The same products GameObject::rotation() and lossyScale() form, once per object of the tree.
  const WorldFrame frame = parent ? WorldFrame{(parent->rotation * o->localRotation()).Normalized(),
                                               Vec3::Scale(parent->scale, o->localScale())}
                                  : WorldFrame{o->rotation(), o->lossyScale()};
  if (e) SyncEntry(*e, *o, frame.rotation, frame.scale);
  for (ObjectHandle child : o->children()) SyncTree(child, &frame);
}

// Syncs the changed entries first, then the bodies, then the subtrees of moved objects. An entry
// reached twice costs little, as the second visit finds it attached and in place.
void BulletPhysics::Impl::SyncAll() {
  std::vector<ObjectHandle> pending;
  pending.swap(changed);
  for (ObjectHandle h : pending)
    if (Entry* e = FindEntry(h)) SyncEntry(*e);
  // Bodies are visited on each sync, moved or not, because a new mass or constraint does not show
  // up as a move.
  for (Entry* e : bodies) SyncEntry(*e);
  // An object that moved under another that moved is synced with that one's subtree.
  std::vector<ObjectHandle>& moved = movedScratch;
  world.TakeMoved(moved);
  std::vector<uint64_t>& keys = movedKeys;
  keys.clear();
  for (ObjectHandle h : moved) keys.push_back(EntryKey(h));
  // Sorted for the binary search below, which is made for each ancestor of each moved object.
  std::sort(keys.begin(), keys.end());
  auto underAnother = [&](ObjectHandle h) {
    for (GameObject* p = h.valid() ? h->parent().get() : nullptr; p; p = p->parent().get())
      if (std::binary_search(keys.begin(), keys.end(), EntryKey(p->handle()))) return true;
    return false;
  };
  // If a parent and its child both moved, only the parent starts a walk, and that walk reaches the
  // child.
  for (ObjectHandle h : moved)
    if (!underAnother(h)) SyncTree(h);
  dirty = false;
  syncedFrame = world.clock().frameCount();
  syncedStep = steps;
}

void BulletPhysics::Impl::EnsureSynced() {
  // Syncs once per frame and step unless an entry has changed. An object moved later in the same
  // frame is seen by queries only after SyncTransforms or the next sync.
  if (dirty || syncedFrame != world.clock().frameCount() || syncedStep != steps) SyncAll();
}

void BulletPhysics::Impl::ForgetContacts(const bullet::ColliderKey& k) {
  // A pair holds two collider keys of three numbers each, and it is dropped when either one
  // matches.
  std::erase_if(touching, [&](const bullet::PairKey& p) {
    return (p[0] == k[0] && p[1] == k[1] && p[2] == k[2]) ||
           (p[3] == k[0] && p[4] == k[1] && p[5] == k[2]);
  });
}

Collider* BulletPhysics::Impl::ColliderOf(const btCollisionObject* co, int childIndex) const {
  const auto* e = static_cast<const Entry*>(co->getUserPointer());
  if (!e) return nullptr;
  int slot = co->getUserIndex();
  if (slot < 0) {  // a body: the compound child names the collider
    if (e->childSlot.empty()) return nullptr;
    // A missing or out-of-range child number falls back to the first child, so a body with
    // children still names a collider.
    int child =
        childIndex >= 0 && childIndex < static_cast<int>(e->childSlot.size()) ? childIndex : 0;
    slot = e->childSlot[child];
  }
  return slot < static_cast<int>(e->colliders.size()) ? e->colliders[slot].collider : nullptr;
}

}  // namespace pf
