// Ray casts, bounds overlaps and the character sweep.
#include <algorithm>

#include "engine/backends/bullet/BulletScene.h"

namespace pf {

using bullet::FromBt;
using bullet::ToBt;

namespace {
// Bullet reports the child number of a compound in the triangle index field; a mesh gives its
// triangle there, which ColliderOf ignores for fixed shapes.
int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) {
  return info ? info->m_triangleIndex : -1;
}

// Turns a normal given in the object's own frame into world space. A nearly zero one is returned
// as it is, since normalizing would divide by almost nothing.
btVector3 WorldNormal(const btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) {
  btVector3 n = normalInWorldSpace
                    ? r.m_hitNormalLocal
                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
  return n.fuzzyZero() ? n : n.normalized();
}

// Every hit the library reports, in its order. A shape whose hits on this very ray are on record
// (see RayMemo) has them handed over where the library would have tested it, and is not tested.
struct AllHits : btCollisionWorld::RayResultCallback {
  struct Raw {
    const btCollisionObject* object;
    int child;
    btScalar fraction;
    btVector3 normal;
  };
  std::vector<Raw>& raw;
  bullet::RayMemo& memo;
  AllHits(std::vector<Raw>& out, bullet::RayMemo& m) : raw(out), memo(m) {}
  // Find either returns recorded hits, which are copied out while Bullet is told to skip the
  // shape, or starts a new record. In the second case the shape is tested and addSingleResult
  // fills that record, so the two calls must stay paired.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!RayResultCallback::needsCollision(proxy)) return false;
    const auto* co = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const std::vector<bullet::RayMemo::Hit>* known = memo.Find(co);
    if (!known) return true;
    for (const bullet::RayMemo::Hit& h : *known) raw.push_back({co, h.child, h.fraction, h.normal});
    return false;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool worldNormal) override {
    m_collisionObject = r.m_collisionObject;
    const bullet::RayMemo::Hit h{ChildIndex(r.m_localShapeInfo), r.m_hitFraction,
                                 WorldNormal(r, worldNormal)};
    raw.push_back({r.m_collisionObject, h.child, h.fraction, h.normal});
    memo.Add(h);
    // The fraction is returned unchanged, so the ray keeps its full length and farther hits are
    // still reported. Shortening it would make a record depend on the order in which shapes were
    // tested.
    return m_closestHitFraction;
  }
};

// Shortens the ray to each nearer hit, so Bullet can pass over what lies beyond it. The child
// number and normal are kept with the fraction, as they must describe the same hit.
struct NearestHit : btCollisionWorld::RayResultCallback {
  int child = -1;
  btVector3 normal{0, 0, 0};
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool worldNormal) override {
    if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    child = ChildIndex(r.m_localShapeInfo);
    normal = WorldNormal(r, worldNormal);
    return r.m_hitFraction;
  }
};

// The group has all bits set, so an object's own mask does not hide it from the ray. What remains
// is the test of layerMask against the object's group, which Attach sets to its layer bit.
void Filter(btCollisionWorld::RayResultCallback& cb, int layerMask) {
  cb.m_collisionFilterGroup = -1;
  cb.m_collisionFilterMask = layerMask;
}

// The closest shape a sweep meets, skipping its own object, triggers, and shapes it is leaving.
struct SweepHit : btCollisionWorld::ClosestConvexResultCallback {
  const void* self;
  btVector3 direction;
  SweepHit(const btVector3& from, const btVector3& to, const void* selfEntry)
      : ClosestConvexResultCallback(from, to), self(selfEntry), direction(to - from) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!ClosestConvexResultCallback::needsCollision(proxy)) return false;
    auto* co = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return co->getUserPointer() != self && co->hasContactResponse();
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool worldNormal) override {
    btVector3 n = worldNormal
                      ? r.m_hitNormalLocal
                      : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // A normal that does not face the motion means the shape is being left. Moving along +x, a
    // wall with normal -x gives a negative dot and blocks, while one with normal +x is ignored, so
    // an overlapping character can walk out.
    if (n.dot(direction) >= 0) return m_closestHitFraction;
    return ClosestConvexResultCallback::addSingleResult(r, worldNormal);
  }
};
}  // namespace

bool BulletPhysics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
                            RaycastHit* hit) {
  Impl& m = *impl_;
  m.EnsureSynced();
  // The direction should have unit length, because distances come from the fraction: a hit at 0.25
  // with maxDistance 40 is reported at 10.
  btVector3 from = ToBt(origin), to = ToBt(origin + direction * maxDistance);
  NearestHit cb;
  Filter(cb, layerMask);
  m.dynamics.rayTest(from, to, cb);
  if (!cb.m_collisionObject) return false;
  Collider* c = m.ColliderOf(cb.m_collisionObject, cb.child);
  if (!c) return false;
  if (hit) {
    hit->collider = c;
    hit->gameObject = c->gameObject();
    hit->point = FromBt(from.lerp(to, cb.m_closestHitFraction));
    hit->normal = FromBt(cb.normal);
    hit->distance = static_cast<float>(cb.m_closestHitFraction) * maxDistance;
  }
  return true;
}

// Collects raw hits, recorded or newly tested, and then merges them by collider. The output is not
// cleared first, so hits already in it take part in the merge, and it is not sorted by distance.
void BulletPhysics::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
                               std::vector<RaycastHit>& out) {
  Impl& m = *impl_;
  m.EnsureSynced();
  btVector3 from = ToBt(origin), to = ToBt(origin + direction * maxDistance);
  // Kept between calls so that its memory is reused.
  thread_local std::vector<AllHits::Raw> raw;
  raw.clear();
  // Must come after the sync, which may move or replace objects, and before the test, whose Find
  // calls look up the ray set here.
  m.rays.BeginRay(from, to, m.world.clock().frameCount());
  AllHits cb(raw, m.rays);
  Filter(cb, layerMask);
  m.dynamics.rayTest(from, to, cb);
  for (const AllHits::Raw& r : raw) {
    Collider* c = m.ColliderOf(r.object, r.child);
    if (!c) continue;
    float distance = static_cast<float>(r.fraction) * maxDistance;
    // A mesh reports every triangle it crosses: keep one hit per collider, the nearest.
    auto same =
        std::find_if(out.begin(), out.end(), [c](const RaycastHit& h) { return h.collider == c; });
    // With maxDistance 100, triangles at fractions 0.5 and 0.2 first give a hit at 50, which the
    // one at 20 then replaces.
    if (same != out.end() && same->distance <= distance) continue;
    RaycastHit h{c, c->gameObject(), FromBt(from.lerp(to, r.fraction)), FromBt(r.normal), distance};
    if (same != out.end()) {
      *same = h;
    } else {
      out.push_back(h);
    }
  }
}

// Compares only the boxes held by the broadphase, so a collider can be listed although its exact
// shape lies outside the asked bounds. Triggers are listed too.
void BulletPhysics::OverlapBounds(Vec3 min, Vec3 max, int layerMask,
                                  std::vector<ColliderBounds>& out) {
  Impl& m = *impl_;
  m.EnsureSynced();
  struct Visitor : btBroadphaseAabbCallback {
    Impl* m;
    int mask;
    std::vector<ColliderBounds>* out;
    bool process(const btBroadphaseProxy* proxy) override {
      if (!(proxy->m_collisionFilterGroup & mask)) return true;
      auto* co = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      const auto* e = static_cast<const bullet::Entry*>(co->getUserPointer());
      Vec3 lo = FromBt(proxy->m_aabbMin), hi = FromBt(proxy->m_aabbMax);
      if (co->getUserIndex() >= 0) {
        if (Collider* c = m->ColliderOf(co, -1)) out->push_back({c, c->gameObject(), lo, hi});
        return true;
      }
      // A body has a single box in the broadphase, so each of its colliders is reported with the
      // bounds of the whole body.
      for (size_t i = 0; i < e->childSlot.size(); ++i)
        if (Collider* c = m->ColliderOf(co, static_cast<int>(i)))
          out->push_back({c, c->gameObject(), lo, hi});
      return true;
    }
  } visitor;
  visitor.m = &m;
  visitor.mask = layerMask;
  visitor.out = &out;
  m.broadphase.aabbTest(ToBt(min), ToBt(max), visitor);
}

// Works out how far the character can go and returns that offset; the object itself is not moved
// here. Each pass sweeps the remaining motion, stops short of the first obstacle and carries on
// along its surface.
Vec3 BulletPhysics::SweepCharacter(CharacterController& c, Vec3 delta, bool& grounded) {
  Impl& m = *impl_;
  m.EnsureSynced();
  grounded = false;
  bullet::Entry* e = m.FindEntry(c.gameObject());
  const bullet::ColliderSlot* slot = nullptr;
  if (e)
    for (const auto& s : e->colliders)
      if (s.collider == &c) slot = &s;
  // Without a live convex shape for this controller there is nothing to sweep, so the full delta
  // is returned and grounded stays false.
  auto* shape = slot ? dynamic_cast<const btConvexShape*>(slot->built.shape.get()) : nullptr;
  if (!shape) return delta;

  GameObject& o = c.object();
  // The offset is scaled but not rotated, to match the upright pose SlotPose gives a character.
  btVector3 start = ToBt(o.position() + Vec3::Scale(c.center, o.lossyScale()));
  btVector3 pos = start, remaining = ToBt(delta);
  float skin = std::max(c.skinWidth, 0.0f);
  // A few slides along what it meets; corners can take more, but this is enough to walk.
  for (int i = 0; i < 3 && remaining.length2() > 1e-12f; ++i) {
    btVector3 target = pos + remaining;
    SweepHit cb(pos, target, e);
    btTransform from(btQuaternion::getIdentity(), pos), to(btQuaternion::getIdentity(), target);
    m.dynamics.convexSweepTest(shape, from, to, cb);
    if (!cb.hasHit()) {
      pos = target;
      break;
    }
    btScalar length = remaining.length();
    // Stops a skin width before the contact: length 2, fraction 0.5 and skin 0.1 give 0.9. The
    // lower limit of zero keeps a character already inside the skin from being pushed backwards.
    btScalar travel = std::max<btScalar>(0, length * cb.m_closestHitFraction - skin);
    pos += remaining / length * travel;
    btVector3 n = cb.m_hitNormalWorld.normalized();
    // A surface counts as ground when its normal is within about 45 degrees of straight up.
    if (n.y() > 0.7f) grounded = true;
    // Keeps the unused part, then removes what points into the surface: (1, -1) stopped halfway
    // becomes (0.5, -0.5), and on a floor with normal (0, 1) it ends as (0.5, 0).
    remaining *= 1 - cb.m_closestHitFraction;
    remaining -= n * remaining.dot(n);
  }
  return FromBt(pos - start);
}

}  // namespace pf
