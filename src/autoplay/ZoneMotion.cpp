#include "autoplay/ZoneMotion.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "level/GlideStops.h"
#include "level/PathMotions.h"
#include "level/TweenMotions.h"
#include "platform/GameObject.h"

namespace pf::autoplay {

namespace {

constexpr float kNever = 1e6f;
// Jerk between the last two frame-to-frame accelerations that counts as a turn, in units.
constexpr float kTurnJerk = 0.004f;

template <class T>
const T* MoverOf(ObjectHandle zone) {
  for (ObjectHandle o = zone; o.valid(); o = o->parent())
    if (const T* c = o->GetComponent<T>(); c && c->enabled()) return c;
  return nullptr;
}

// The velocity `v` of a point at world `at` in the local axes of `mover` (its parent's frame, where
// its local position lives).
Vec3 LocalVelocity(const GameObject& mover, Vec3 at, Vec3 v) {
  const ObjectHandle parent = mover.parent();
  if (!parent.valid()) return v;
  return parent->InverseTransformPoint(at + v) - parent->InverseTransformPoint(at);
}

// A glide through four stops on one local axis: time to the next stop where it turns or changes
// speed.
float GlideTurn(const GlideStops& g, float at, float speed) {
  if (std::fabs(speed) < 1e-4f) return kNever;
  const float s = static_cast<float>(g.startposition), e = static_cast<float>(g.endposition);
  const float m1 = static_cast<float>(g.middleposition1);
  const float m2 = static_cast<float>(g.middleposition2);
  std::vector<float> turns = {std::min(s, e), std::max(s, e)};
  // A middle stop between legs of different lengths changes the speed.
  if (std::fabs(std::fabs(m1 - s) - std::fabs(e - m1)) > 0.01f) turns.push_back(m1);
  if (std::fabs(std::fabs(m2 - e) - std::fabs(s - m2)) > 0.01f) turns.push_back(m2);
  float best = kNever;
  for (float stop : turns) {
    const float d = (stop - at) / speed;
    if (d > -0.02f) best = std::min(best, std::max(d, 0.0f));
  }
  return best;
}

}  // namespace

void ZoneWatch::Observe(Vec3 position, float frameSeconds) {
  for (size_t i = seen_.size() - 1; i > 0; --i) seen_[i] = seen_[i - 1];
  seen_[0] = position;
  count_ = std::min(count_ + 1, static_cast<int>(seen_.size()));
  if (frameSeconds > 0) dt_ = frameSeconds;
}

bool ZoneWatch::moving() const {
  return count_ >= 2 && Vec3::Distance(seen_[0], seen_[1]) > 1e-5f;
}

Vec3 ZoneWatch::velocity() const {
  return count_ >= 2 ? (seen_[0] - seen_[1]) / dt_ : Vec3{};
}

Vec3 ZoneWatch::acceleration() const {
  if (count_ < 4 || !smooth()) return {};
  return (seen_[0] - seen_[1] * 2.0f + seen_[2]) / (dt_ * dt_);
}

bool ZoneWatch::smooth() const {
  if (count_ < 4) return count_ >= 2 && !moving();
  const Vec3 a1 = seen_[0] - seen_[1] * 2.0f + seen_[2];
  const Vec3 a2 = seen_[1] - seen_[2] * 2.0f + seen_[3];
  return (a1 - a2).Magnitude() < kTurnJerk;
}

ZonePath ZoneWatch::Path(float ahead, bool frozen) const {
  return KinematicPath{position(), velocity(), acceleration(), ahead, frozen};
}

float SecondsToTurn(ObjectHandle zone, Vec3 velocity) {
  if (!zone.valid()) return kNever;
  const Vec3 at = zone->position();
  const GlideStops* g = MoverOf<glidemovment>(zone);
  if (!g) g = MoverOf<glideupanddown>(zone);
  if (g) {
    const GameObject& m = g->object();
    const bool vertical = g->type().name == std::string_view("glideupanddown");
    const Vec3 local = m.localPosition();
    const Vec3 lv = LocalVelocity(m, at, velocity);
    return vertical ? GlideTurn(*g, local.y, lv.y) : GlideTurn(*g, local.x, lv.x);
  }
  if (const glidemoveup* up = MoverOf<glidemoveup>(zone)) {
    // Ping-pong between where it started and `destpoint`, `time` seconds a leg.
    const GameObject& m = up->object();
    const float y = m.localPosition().y;
    const float speed = LocalVelocity(m, at, velocity).y;
    if (std::fabs(speed) < 1e-4f) return kNever;
    const float toDest = (up->destpoint - y) / speed;
    return toDest >= 0 ? toDest : std::max(0.0f, up->time + toDest);
  }
  if (const pathmove* pm = MoverOf<pathmove>(zone)) {
    const size_t i = static_cast<size_t>(std::max(pm->currentpoint, 0));
    if (i >= pm->path.size() || !pm->path[i].valid() || pm->speed <= 0) return kNever;
    float d = Vec3::Distance(pm->object().position(), pm->path[i]->position());
    if (pm->reverse) d -= pm->reachdist;
    return std::max(d, 0.0f) / pm->speed;
  }
  return kNever;
}

bool SpinsPerFrame(ObjectHandle zone) {
  const straightrotation* spin = MoverOf<straightrotation>(zone);
  if (!spin || !zone.valid() || spin->speed == 0) return false;
  const Vec3 off = zone->position() - spin->object().position();
  return std::hypot(off.x, off.y) > 0.05f;  // it turns about the world z axis
}

bool FreezesInFlight(ObjectHandle zone) {
  return MoverOf<pathmoveloop>(zone) != nullptr;
}

}  // namespace pf::autoplay
