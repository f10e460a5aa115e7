#pragma once
// Tweens: timed moves, turns and shakes of a scene object, run by the engine in game time.
//
// A tween belongs to the world, not to a component: it is stepped once per frame right after the
// per-frame steps, stands still while the time scale is 0 or while its object is inactive, and
// dies with its object (or with tween::Stop). Starting a tween of one kind (move, rotate, shake) on
// an object stops the running tween of the same kind there, so a completion callback that starts
// the next leg never fights the leg that just ended.
//
// docs/tweens.md gives the exact reading of every option: units of rotate-by amounts (degrees),
// how a speed becomes a duration, and the timing of loops and ping-pong legs.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Reflection.h"

namespace pf::tween {

enum class Ease {
  kLinear,
  kSpring,  // overshoots and settles on the target
  kEaseInQuad,
  kEaseOutQuad,
  kEaseInOutQuad,
  kEaseInSine,
  kEaseOutSine,
  kEaseInOutSine,
  kEaseOutExpo,
};

enum class Loop {
  kNone,      // one leg, then the tween ends
  kLoop,      // each leg starts again from the start values
  kPingPong,  // legs alternate there and back
};

// Eased progress for t in [0, 1]: 0 at t = 0 and 1 at t = 1 (spring overshoots in between).
float Evaluate(Ease ease, float t);

struct TweenArgs {
  // Target (move-to, rotate-to) or amount (rotate-by, shake) per axis. For move-to and rotate-to an
  // unset axis keeps its value; for rotate-by and shake it counts as 0.
  std::optional<float> x, y, z;
  float time = 1.0f;   // seconds of game time per leg
  float speed = 0.0f;  // > 0: rate instead of time (units per second; degrees per second)
  float delay = 0.0f;  // seconds of game time before the first leg
  bool isLocal = false;
  Ease easeType = Ease::kLinear;
  Loop loopType = Loop::kNone;
  // Operation called at the end of each leg, on `onCompleteTarget` (the tweened object when
  // unset): on `onCompleteComponent` when named, else on every component with that operation.
  std::string onComplete;
  ObjectHandle onCompleteTarget;
  std::string onCompleteComponent;
  MessageArg onCompleteParams;

  TweenArgs& Vector(Vec3 v) {
    x = v.x;
    y = v.y;
    z = v.z;
    return *this;
  }
};

// Zero is no tween.
using TweenId = uint32_t;

// Each returns 0 (and logs) when the object is gone or the arguments cannot make a tween.
TweenId MoveTo(ObjectHandle object, const TweenArgs& args);
TweenId RotateTo(ObjectHandle object, const TweenArgs& args);  // Euler angles in degrees
TweenId RotateBy(ObjectHandle object, const TweenArgs& args);  // degrees about each axis
TweenId ShakePosition(ObjectHandle object, const TweenArgs& args);

// Stops every tween on the object where it stands (no callbacks). Harmless on a gone object.
void Stop(ObjectHandle object);
void Stop(TweenId id);
// Tweens running (or waiting out their delay) on the object.
int Count(ObjectHandle object);
bool IsRunning(TweenId id);

}  // namespace pf::tween
