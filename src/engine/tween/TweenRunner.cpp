/*
 * Moves, turns and shakes objects over game time, in legs that can repeat or swing back. Step
 * passes each live tween to Advance, which waits out the delay, has Begin read the start values,
 * then uses Apply while the leg lasts and FinishLeg at its end. FinishLeg calls the completion
 * operations, which may call Add or Stop again. For that reason stepping_ sends new tweens to
 * pending_, and stopped ones are just marked dead until the pass is over.
 */
#include "engine/tween/TweenRunner.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/Time.h"

namespace pf::tween {

namespace {

// Kinds that drive the same part of the transform replace each other on one object.
int Channel(Kind k) {
  // A shake has its own channel, so it can run beside a move although both write the position.
  switch (k) {
    case Kind::kMove:
      return 0;
    case Kind::kRotateTo:
    case Kind::kRotateBy:
      return 1;
    case Kind::kShake:
      return 2;
  }
  return 0;
}

// Unset axes keep their value: a move given just x = 5 from (1, 2, 3) goes to (5, 2, 3).
Vec3 WithAxes(Vec3 base, const TweenArgs& a) {
  if (a.x) base.x = *a.x;
  if (a.y) base.y = *a.y;
  if (a.z) base.z = *a.z;
  return base;
}

Vec3 Amount(const TweenArgs& a) {
  return {a.x.value_or(0), a.y.value_or(0), a.z.value_or(0)};
}

bool Finite(const TweenArgs& a) {
  for (const auto& v : {a.x, a.y, a.z})
    if (v && !std::isfinite(*v)) return false;
  return std::isfinite(a.time) && std::isfinite(a.speed) && std::isfinite(a.delay);
}

}  // namespace

TweenRunner& TweenRunner::Get() {
  return World::Get().Stepper<TweenRunner>();
}

TweenId TweenRunner::Add(Kind kind, ObjectHandle object, const TweenArgs& args) {
  GameObject* o = object.get();
  if (!o || o->destroyed()) {
    log::Error("Tween: the object to tween no longer exists");
    return 0;
  }
  if (!Finite(args)) {
    log::Error("Tween: " + o->Path() + " was given a value that is not a number");
    return 0;
  }
  // The replaced tween ends at once, without its completion, even when the new one still has a
  // delay to wait.
  ForEachLive([&](Tween& t) {
    if (t.object == object && Channel(t.kind) == Channel(kind)) t.dead = true;
  });
  Tween t;
  t.id = nextId_++;
  t.kind = kind;
  t.object = object;
  t.args = args;
  t.delayLeft = std::max(0.0f, args.delay);
  t.createdFrame = Time::frameCount();
  if (stepping_) {
    // Started by the callback of a leg that ended part-way through this frame's time: give it the
    // rest, so chained legs keep exact game-time boundaries.
    t.delayLeft -= carrySeconds_;
    // With 0.25 s carried and a delay of 0.1, delayLeft falls to -0.15, so the leg starts 0.15 s
    // in. A delay of 0.5 would leave 0.25 to wait.
    if (t.delayLeft < 0) {
      t.legElapsed = -t.delayLeft;
      t.delayLeft = 0;
    }
    pending_.push_back(std::move(t));
  } else {
    tweens_.push_back(std::move(t));
  }
  return nextId_ - 1;
}

// Covers both lists, so a tween queued during this step can already be stopped or replaced. The
// function must not add tweens, as a growing vector would invalidate these loops.
void TweenRunner::ForEachLive(const std::function<void(Tween&)>& fn) {
  for (Tween& t : tweens_)
    if (!t.dead) fn(t);
  for (Tween& t : pending_)
    if (!t.dead) fn(t);
}

void TweenRunner::Stop(ObjectHandle object) {
  ForEachLive([&](Tween& t) {
    if (t.object == object) t.dead = true;
  });
}

void TweenRunner::Stop(TweenId id) {
  ForEachLive([&](Tween& t) {
    if (t.id == id) t.dead = true;
  });
}

int TweenRunner::Count(ObjectHandle object) const {
  int n = 0;
  for (const auto* list : {&tweens_, &pending_})
    for (const Tween& t : *list)
      if (!t.dead && t.object == object && t.object.valid()) ++n;
  return n;
}

bool TweenRunner::IsRunning(TweenId id) const {
  for (const auto* list : {&tweens_, &pending_})
    for (const Tween& t : *list)
      if (!t.dead && t.id == id && t.object.valid()) return true;
  return false;
}

void TweenRunner::Step() {
  uint64_t frame = Time::frameCount();
  double dt = Time::deltaTime();
  stepping_ = true;
  // The list does not grow during this loop, because Add writes to pending_ while stepping_ is
  // set; the reference below relies on that.
  for (size_t i = 0; i < tweens_.size(); ++i) {
    Tween& t = tweens_[i];
    if (t.dead) continue;
    GameObject* o = t.object.get();
    if (!o || o->destroyed()) {
      t.dead = true;
      continue;
    }
    // A tween made during this frame began at this frame's game time: its first step is the next.
    if (!o->activeInHierarchy() || t.createdFrame == frame) continue;
    // An inactive object's tween does not get here, so both its delay and its leg pause until the
    // object is active again.
    Advance(t, dt);
  }
  stepping_ = false;
  std::erase_if(tweens_, [](const Tween& t) { return t.dead; });
  for (Tween& t : pending_) {
    if (t.dead) continue;
    // A leg chained from a callback already owns some of this frame's time: show it there now.
    GameObject* o = t.object.get();
    // When the carried time already covers the whole leg, nothing is applied here: the next step
    // finishes the leg and passes on the surplus.
    if (t.delayLeft <= 0 && o && !o->destroyed()) {
      Begin(t);
      if (t.legSeconds > 0 && t.legElapsed < t.legSeconds)
        Apply(t, static_cast<float>(t.legElapsed / t.legSeconds));
    }
    tweens_.push_back(std::move(t));
  }
  pending_.clear();
}

void TweenRunner::Advance(Tween& t, double dt) {
  if (!t.started) {
    t.delayLeft -= dt;
    if (t.delayLeft > 0) return;
    dt = t.legElapsed - t.delayLeft;  // time past the delay (plus any carried time)
    t.legElapsed = 0;
    Begin(t);
  }
  t.legElapsed += dt;
  // One long frame can end several legs: with 0.2 s legs and 0.5 s elapsed, two finish with
  // surpluses of 0.3 and 0.1, and the third is shown half-way.
  while (!t.dead) {
    if (t.legSeconds > 0 && t.legElapsed < t.legSeconds) {
      Apply(t, static_cast<float>(t.legElapsed / t.legSeconds));
      return;
    }
    double surplus = t.legSeconds > 0 ? t.legElapsed - t.legSeconds : 0.0;
    if (!FinishLeg(t, surplus)) return;
    // A zero-length looping tween would finish legs forever: one leg per frame is enough.
    if (t.legSeconds <= 0) return;
  }
}

// Runs when the delay is over, not in Add, so the start values include whatever moved the object
// in the meantime.
void TweenRunner::Begin(Tween& t) {
  t.started = true;
  GameObject& o = *t.object;
  const TweenArgs& a = t.args;
  double distance = 0;
  switch (t.kind) {
    case Kind::kMove:
      t.from = a.isLocal ? o.localPosition() : o.position();
      t.to = WithAxes(t.from, a);
      distance = (t.to - t.from).Magnitude();
      break;
    // Angles are treated as plain numbers: from 350 to 10 the object turns back through 340
    // degrees, not on through 20.
    case Kind::kRotateTo:
      t.from = a.isLocal ? o.localEulerAngles() : o.eulerAngles();
      t.to = WithAxes(t.from, a);
      distance = (t.to - t.from).Magnitude();
      break;
    case Kind::kRotateBy:
      t.fromRotation = a.isLocal ? o.localRotation() : o.rotation();
      t.to = Amount(a);
      distance = t.to.Magnitude();
      break;
    case Kind::kShake:
      t.shakeBase = a.isLocal ? o.localPosition() : o.position();
      t.to = Amount(a);
      break;
  }
  // A distance of 10 at speed 5 takes 2 seconds. A shake has no distance to cover, so it uses the
  // time even when a speed is given.
  bool bySpeed = a.speed > 0 && t.kind != Kind::kShake;
  t.legSeconds = bySpeed ? distance / a.speed : std::max(0.0f, a.time);
}

void TweenRunner::Apply(Tween& t, float legProgress) {
  GameObject& o = *t.object;
  const TweenArgs& a = t.args;
  // A leg on its way back retraces the same curve: progress 0.25 is evaluated at 0.75.
  float p = t.reverse ? 1.0f - legProgress : legProgress;
  float e = Evaluate(a.easeType, p);
  switch (t.kind) {
    case Kind::kMove: {
      Vec3 v = Vec3::LerpUnclamped(t.from, t.to, e);
      a.isLocal ? o.SetLocalPosition(v) : o.SetPosition(v);
      break;
    }
    case Kind::kRotateTo: {
      Vec3 v = Vec3::LerpUnclamped(t.from, t.to, e);
      a.isLocal ? o.SetLocalEulerAngles(v) : o.SetEulerAngles(v);
      break;
    }
    case Kind::kRotateBy: {
      // The amount is scaled before it becomes a rotation, so 360 degrees makes a full turn;
      // blending between two equal end rotations would not move.
      Quat turn = Quat::Euler(t.to * e);
      a.isLocal ? o.SetLocalRotation(t.fromRotation * turn) : o.SetRotation(turn * t.fromRotation);
      break;
    }
    case Kind::kShake: {
      // The shake fades as the eased progress runs out; it ends exactly on its base position.
      float strength = 1.0f - Evaluate(a.easeType, legProgress);
      Vec3 offset{t.to.x * shakeRandom_.Range(-1.0f, 1.0f),
                  t.to.y * shakeRandom_.Range(-1.0f, 1.0f),
                  t.to.z * shakeRandom_.Range(-1.0f, 1.0f)};
      Vec3 v = t.shakeBase + offset * strength;
      a.isLocal ? o.SetLocalPosition(v) : o.SetPosition(v);
      break;
    }
  }
}

bool TweenRunner::FinishLeg(Tween& t, double surplus) {
  // The end values are set before the completion runs, so the operation sees the object in its
  // final place.
  Apply(t, 1.0f);
  switch (t.args.loopType) {
    case Loop::kNone:
      t.dead = true;
      break;
    case Loop::kLoop:
      // Turning by an amount keeps turning; the other kinds start over from their start values.
      if (t.kind == Kind::kRotateBy) {
        t.fromRotation = t.args.isLocal ? t.object->localRotation() : t.object->rotation();
      }
      break;
    case Loop::kPingPong:
      if (t.kind != Kind::kShake) t.reverse = !t.reverse;
      break;
  }
  t.legElapsed = surplus;
  // Runs after each leg, looping ones included. The operation may stop this tween or destroy its
  // object, hence the checks that follow.
  CallCompletion(t, surplus);
  return !t.dead && t.object.valid() && !t.object->destroyed();
}

void TweenRunner::CallCompletion(Tween& t, double surplus) {
  const TweenArgs& a = t.args;
  if (a.onComplete.empty()) return;
  ObjectHandle target = a.onCompleteTarget.null() ? t.object : a.onCompleteTarget;
  GameObject* o = target.get();
  int receivers = 0;
  // Add reads this while the operations run, so it must go back to zero afterwards.
  carrySeconds_ = surplus;
  if (o && !o->destroyed()) {
    // Walk by serial: the operation may add or remove components.
    std::vector<uint32_t> serials;
    for (const auto& c : o->components()) {
      if (a.onCompleteComponent.empty() || c->type().name == a.onCompleteComponent)
        serials.push_back(c->serial());
    }
    for (uint32_t s : serials) {
      // Looked up again for each serial, since an earlier operation may have removed the
      // component.
      Component* c = detail::ResolveComponent(target, s);
      if (!c || !c->enabled() || c->object().destroyed()) continue;
      if (const OpInfo* op = c->type().FindOp(a.onComplete)) {
        op->call(*c, a.onCompleteParams);
        ++receivers;
      }
    }
  }
  carrySeconds_ = 0;
  // Logged once per tween, or a looping one would repeat the error after each leg. Disabled
  // components do not count as receivers.
  if (receivers == 0 && !t.missingLogged) {
    t.missingLogged = true;
    std::string where = o ? o->Path() : std::string("a gone object");
    log::Error("Tween: no operation '" + a.onComplete + "' to call on " + where);
  }
}

}  // namespace pf::tween
