/*
 * Connects the engine's components to a Bullet world. Enable and disable calls only edit the entry
 * of a scene object and take its old Bullet objects out; new ones are built at the next sync. Step
 * syncs the scene, pushes the bodies, runs the library once, pulls the bodies back and then
 * reports contacts, in that order.
 */
#include "engine/backends/bullet/BulletPhysics.h"

#include "engine/backends/bullet/BulletScene.h"

namespace pf {

namespace {
// Bullet runs this after each internal step; the Impl comes back through the user info registered
// in the constructor.
void CountTick(btDynamicsWorld* w, btScalar seconds) {
  auto* impl = static_cast<BulletPhysics::Impl*>(w->getWorldUserInfo());
  ++impl->libSteps;
  impl->libStepSeconds = static_cast<float>(seconds);
}
}  // namespace

BulletPhysics::Impl::Impl(World& w) : world(w) {
  dynamics.setGravity(btVector3(0, -9.81f, 0));
  broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&pairFilter);
  dynamics.setInternalTickCallback(&CountTick, this);
  world.TrackMoves(true);
  // Only bodies' bounds are updated by a step; a fixed shape's are set where it is placed (Attach,
  // SyncEntry), as it sleeps from the start.
  dynamics.setForceUpdateAllAabbs(false);
}

BulletPhysics::Impl::~Impl() {
  // Every Bullet object leaves the Bullet world before the world itself is destroyed.
  for (auto& [key, e] : entries) Detach(*e);
  entries.clear();
  bySlot.clear();
}

BulletPhysics::BulletPhysics(World& world) : world_(world), impl_(std::make_unique<Impl>(world)) {}

BulletPhysics::~BulletPhysics() = default;

std::unique_ptr<PhysicsDevice> CreateBulletPhysics(World& world) {
  return std::make_unique<BulletPhysics>(world);
}

void BulletPhysics::Step(float seconds) {
  Impl& m = *impl_;
  // Written as a negation so that a NaN length is turned away along with zero and negative ones.
  if (!(seconds > 0)) return;
  m.SyncAll();
  ++m.steps;
  for (bullet::Entry* e : m.bodies) m.PushBody(*e, seconds);
  // Variable-step mode: exactly one internal step of exactly this length (the frame loop owns
  // the only accumulator).
  m.dynamics.stepSimulation(seconds, 0);
  for (bullet::Entry* e : m.bodies) m.PullBody(*e);
  // Marked as synced before contacts are reported, so a query made during that call does not sync
  // again unless an entry has changed.
  m.syncedStep = m.steps;
  m.syncedFrame = world_.clock().frameCount();
  m.NotifyNewContacts();
}

void BulletPhysics::ColliderEnabled(Collider& c) {
  bullet::Entry& e = impl_->EntryFor(c.gameObject());
  for (const auto& s : e.colliders)
    if (s.collider == &c) return;
  bullet::ColliderSlot slot;
  slot.collider = &c;
  slot.kind = bullet::KindOf(c);
  e.colliders.push_back(std::move(slot));
  impl_->Changed(e);
}

void BulletPhysics::ColliderDisabled(Collider& c) {
  bullet::Entry* e = impl_->FindEntry(c.gameObject());
  if (!e) return;
  // Detach goes before the erase: the slot owns its Bullet object, which must leave the world
  // before it is destroyed.
  impl_->Detach(*e);
  std::erase_if(e->colliders, [&](const bullet::ColliderSlot& s) { return s.collider == &c; });
  impl_->ForgetContacts(bullet::KeyOfCollider(c));
  // May destroy the entry, so it must not be touched after this call.
  impl_->Changed(*e);
}

void BulletPhysics::BodyEnabled(Rigidbody& b) {
  bullet::Entry& e = impl_->EntryFor(b.gameObject());
  // Keeps the entry in the list once, even if another body replaces the recorded one.
  if (!e.body) impl_->bodies.push_back(&e);
  e.body = &b;
  impl_->Changed(e);
}

void BulletPhysics::BodyDisabled(Rigidbody& b) {
  bullet::Entry* e = impl_->FindEntry(b.gameObject());
  if (!e || e->body != &b) return;
  impl_->Detach(*e);
  e->body = nullptr;
  // The list holds plain pointers, so the entry leaves it before Changed can destroy it.
  std::erase(impl_->bodies, e);
  for (const auto& s : e->colliders) impl_->ForgetContacts(bullet::KeyOfCollider(*s.collider));
  impl_->Changed(*e);
}

Vec3 BulletPhysics::gravity() const {
  return bullet::FromBt(impl_->dynamics.getGravity());
}

void BulletPhysics::SetGravity(Vec3 g) {
  impl_->dynamics.setGravity(bullet::ToBt(g));
}

void BulletPhysics::SyncTransforms() {
  impl_->SyncAll();
}

uint64_t BulletPhysics::librarySteps() const {
  return impl_->libSteps;
}
float BulletPhysics::lastLibraryStepSeconds() const {
  return impl_->libStepSeconds;
}
int BulletPhysics::objectsInWorld() {
  impl_->EnsureSynced();
  return impl_->dynamics.getNumCollisionObjects();
}

}  // namespace pf
