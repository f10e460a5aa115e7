// One physics step: what the game changed goes into Bullet, Bullet steps once, the bodies' poses
// and velocities come back, and contacts that began call OnCollisionEnter on both objects.
#include <algorithm>
#include <cmath>

#include "engine/backends/bullet/BulletScene.h"

namespace pf {

using bullet::Entry;
using bullet::FromBt;
using bullet::ToBt;

namespace {
// Bullet damps by v *= (1 - d)^step; this d gives v /= 1 + drag * step for the given step.
float DampingFor(float drag, float seconds) {
  if (!(drag > 0) || !(seconds > 0)) return 0;
  float d = 1.0f - std::pow(1.0f / (1.0f + drag * seconds), 1.0f / seconds);
  return std::clamp(d, 0.0f, 1.0f);
}

// Contacts closer than this count as touching.
constexpr float kTouchDistance = 0.001f;

struct Notice {
  ObjectHandle target;
  Collision collision;
};
}  // namespace

void BulletPhysics::Impl::PushBody(Entry& e, float seconds) {
  Rigidbody& b = *e.body;
  Vec3 force = BodySync::TakeForce(b);
  Vec3 torque = BodySync::TakeTorque(b);
  Vec3 torqueImpulse = BodySync::TakeTorqueImpulse(b);
  if (!e.dynamic()) return;
  btRigidBody& r = *e.rigid;
  if (b.velocity != e.velocity) r.setLinearVelocity(ToBt(b.velocity));
  if (b.angularVelocity != e.angularVelocity) {
    r.setAngularVelocity(ToBt(b.angularVelocity * kDeg2Rad));
  }
  if (force != Vec3{}) r.applyCentralForce(ToBt(force));
  if (torque != Vec3{}) r.applyTorque(ToBt(torque));
  if (torqueImpulse != Vec3{}) r.applyTorqueImpulse(ToBt(torqueImpulse));
  r.setDamping(DampingFor(b.drag, seconds), DampingFor(b.angularDrag, seconds));
  e.preStepVelocity = b.velocity;
}

void BulletPhysics::Impl::PullBody(Entry& e) {
  if (!e.dynamic()) return;
  GameObject* o = e.handle.get();
  if (!o) return;
  const btTransform& t = e.rigid->getWorldTransform();
  o->SetPosition(FromBt(t.getOrigin()));
  o->SetRotation(FromBt(t.getRotation()));
  // What the object reports now is what the next sync compares with.
  e.position = o->position();
  e.rotation = o->rotation();
  Rigidbody& b = *e.body;
  b.velocity = FromBt(e.rigid->getLinearVelocity());
  b.angularVelocity = FromBt(e.rigid->getAngularVelocity()) * kRad2Deg;
  e.velocity = b.velocity;
  e.angularVelocity = b.angularVelocity;
  // Bullet computed the bounds before moving the body; queries until the next step need them here.
  dynamics.updateSingleAabb(e.rigid.get());
}

void BulletPhysics::Impl::NotifyNewContacts() {
  std::set<bullet::PairKey> now;
  std::vector<Notice> notices;
  int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const btCollisionObject* a = m->getBody0();
    const btCollisionObject* b = m->getBody1();
    if (!a->hasContactResponse() || !b->hasContactResponse()) continue;
    const btManifoldPoint* touch = nullptr;
    for (int k = 0; k < m->getNumContacts() && !touch; ++k)
      if (m->getContactPoint(k).getDistance() <= kTouchDistance) touch = &m->getContactPoint(k);
    if (!touch) continue;
    Collider* ca = ColliderOf(a, touch->m_index0);
    Collider* cb = ColliderOf(b, touch->m_index1);
    if (!ca || !cb) continue;
    bullet::ColliderKey ka = bullet::KeyOfCollider(*ca), kb = bullet::KeyOfCollider(*cb);
    if (kb < ka) {
      std::swap(ka, kb);
      std::swap(ca, cb);
      std::swap(a, b);
    }
    bullet::PairKey pair{ka[0], ka[1], ka[2], kb[0], kb[1], kb[2]};
    if (!now.insert(pair).second || touching.count(pair)) continue;
    auto velocityOf = [](const btCollisionObject* co) {
      const auto* e = static_cast<const Entry*>(co->getUserPointer());
      return e && e->dynamic() && co == e->rigid.get() ? e->preStepVelocity : Vec3{};
    };
    Vec3 va = velocityOf(a), vb = velocityOf(b);
    // Bullet's normal points from body1 towards body0; the swap above may have exchanged them.
    bool swapped = a != m->getBody0();
    Vec3 normalToA = FromBt(touch->m_normalWorldOnB) * (swapped ? -1.0f : 1.0f);
    Vec3 point = FromBt((touch->getPositionWorldOnA() + touch->getPositionWorldOnB()) * 0.5f);
    notices.push_back(
        {ca->gameObject(), {cb->gameObject(), Ref<Collider>::From(cb), point, normalToA, vb - va}});
    notices.push_back({cb->gameObject(),
                       {ca->gameObject(), Ref<Collider>::From(ca), point, -normalToA, va - vb}});
  }
  touching.swap(now);

  // Callbacks may destroy, deactivate or add things: only handles are held from here on.
  for (const Notice& notice : notices) {
    for (size_t i = 0;; ++i) {
      GameObject* o = notice.target.get();
      if (!o || o->destroyed() || !o->activeInHierarchy() || i >= o->components().size()) break;
      Component& c = *o->components()[i];
      if (c.isActiveAndEnabled()) c.OnCollisionEnter(notice.collision);
    }
  }
}

}  // namespace pf
