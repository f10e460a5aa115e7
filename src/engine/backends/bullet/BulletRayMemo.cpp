/*
 * Stores ray hits in two open-addressing hash tables keyed by ray and object, which take turns as
 * the current one. BeginRay sets the ray, Find returns a record or prepares one, and Add fills it,
 * so they must be called in that order. A table is emptied by raising its epoch, which leaves the
 * slots and their memory for reuse.
 */
#include "engine/backends/bullet/BulletRayMemo.h"

#include <cstring>

namespace pf::bullet {

namespace {
static_assert(sizeof(btScalar) == sizeof(uint32_t), "records compare single-precision bits");

// Comparing bits is stricter than comparing floats: 0.0 and -0.0 differ here, which costs only a
// repeated test.
uint32_t BitsOf(btScalar v) {
  uint32_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

RayMemo::Pose PoseOf(const btTransform& t) {
  RayMemo::Pose p;
  for (int r = 0; r < 3; ++r) {
    const btVector3& row = t.getBasis()[r];
    for (int c = 0; c < 3; ++c) p[r * 3 + c] = BitsOf(row[c]);
  }
  for (int c = 0; c < 3; ++c) p[9 + c] = BitsOf(t.getOrigin()[c]);
  return p;
}

size_t Mix(size_t h, uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  return h;
}

size_t RayHash(const RayMemo::Bits& ray) {
  size_t h = 0;
  for (uint32_t b : ray) h = Mix(h, b);
  return h;
}

size_t SlotHash(size_t rayHash, const btCollisionObject* object) {
  return Mix(rayHash, reinterpret_cast<uintptr_t>(object));
}
}  // namespace

void RayMemo::BeginRay(const btVector3& from, const btVector3& to, uint64_t frame) {
  if (frame != frame_) {
    frame_ = frame;
    // The table filled last becomes the earlier one, and the older of the two is emptied for the
    // new frame.
    current_ ^= 1;
    Table& t = tables_[current_];
    ++t.epoch;
    t.used = 0;
  }
  for (int c = 0; c < 3; ++c) {
    ray_[c] = BitsOf(from[c]);
    ray_[3 + c] = BitsOf(to[c]);
  }
  rayHash_ = RayHash(ray_);
  recording_ = nullptr;
}

RayMemo::Slot* RayMemo::Probe(Table& t, const btCollisionObject* object, size_t hash) {
  if (t.slots.empty()) return nullptr;
  const size_t mask = t.slots.size() - 1;
  // The mask works because sizes are powers of two. The search ends because Insert leaves at least
  // half the slots free.
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    Slot& s = t.slots[i];
    if (s.epoch != t.epoch) return nullptr;
    if (s.object == object && s.ray == ray_) return &s;
  }
}

void RayMemo::Grow(Table& t) {
  std::vector<Slot> old;
  old.swap(t.slots);
  // New slots have epoch 0, which no table uses, so they count as free.
  t.slots.resize(old.empty() ? 256 : old.size() * 2);
  const uint64_t epoch = t.epoch;
  const size_t mask = t.slots.size() - 1;
  for (Slot& s : old) {
    if (s.epoch != epoch) continue;
    size_t i = SlotHash(RayHash(s.ray), s.object) & mask;
    while (t.slots[i].epoch == epoch) i = (i + 1) & mask;
    t.slots[i] = std::move(s);
  }
}

RayMemo::Slot* RayMemo::Insert(Table& t, const btCollisionObject* object, size_t hash) {
  // Grows before more than half is used: 256 slots take 128 records, and the next one doubles the
  // table.
  if ((t.used + 1) * 2 > t.slots.size()) Grow(t);
  const size_t mask = t.slots.size() - 1;
  size_t i = hash & mask;
  while (t.slots[i].epoch == t.epoch) i = (i + 1) & mask;
  Slot& s = t.slots[i];
  s.epoch = t.epoch;
  s.ray = ray_;
  s.object = object;
  ++t.used;
  return &s;
}

const std::vector<RayMemo::Hit>* RayMemo::Find(const btCollisionObject* object) {
  // Reset first, because Insert may move the slots and leave this pointer dangling.
  recording_ = nullptr;
  const Pose pose = PoseOf(object->getWorldTransform());
  const size_t hash = SlotHash(rayHash_, object);
  Table& now = tables_[current_];
  if (Slot* s = Probe(now, object, hash)) {
    if (s->pose == pose) {
      return &s->hits;
    }
    // The object moved since this ray was recorded, so the slot is refilled for the new pose.
    s->pose = pose;
    s->hits.clear();
    recording_ = s;
    return nullptr;
  }
  const Slot* before = Probe(tables_[current_ ^ 1], object, hash);
  Slot* s = Insert(now, object, hash);  // grows only this frame's table: `before` stays valid
  s->pose = pose;
  if (before && before->pose == pose) {
    s->hits = before->hits;
    return &s->hits;
  }
  s->hits.clear();
  recording_ = s;
  return nullptr;
}

void RayMemo::Add(const Hit& hit) {
  if (recording_) recording_->hits.push_back(hit);
}

void RayMemo::Forget() {
  for (Table& t : tables_) {
    ++t.epoch;
    t.used = 0;
  }
  recording_ = nullptr;
}

}  // namespace pf::bullet
