#pragma once
// TweenRunner: the world's list of running tweens, stepped once per frame after the per-frame
// steps (a World::FrameStepper, so it dies with its world).
//
// Owns: the tweens (by value; each holds only a handle to its object) and a private random source
// for shakes, so shaking never shifts the game's seeded random sequence.
// Callbacks: calls completion operations through the target components' type tables.
// Invariants: a tween added while stepping (from a completion callback) waits in pending_ and joins
// after the step, starting with the game time left over from the leg that ended; a stopped tween is
// only marked dead and erased after the step, so references taken during a step stay valid.
#include <vector>

#include "engine/World.h"
#include "platform/Random.h"
#include "platform/Tween.h"

namespace pf::tween {

enum class Kind { kMove, kRotateTo, kRotateBy, kShake };

class TweenRunner : public World::FrameStepper {
 public:
  // The current world's runner.
  static TweenRunner& Get();

  TweenId Add(Kind kind, ObjectHandle object, const TweenArgs& args);
  void Stop(ObjectHandle object);
  void Stop(TweenId id);
  int Count(ObjectHandle object) const;
  bool IsRunning(TweenId id) const;

  void Step() override;

 private:
  struct Tween {
    TweenId id = 0;
    Kind kind = Kind::kMove;
    ObjectHandle object;
    TweenArgs args;
    double delayLeft = 0;
    double legElapsed = 0;
    double legSeconds = 0;
    bool started = false;
    bool reverse = false;  // a ping-pong leg on its way back
    bool dead = false;
    bool missingLogged = false;
    uint64_t createdFrame = 0;
    Vec3 from, to;      // positions or Euler angles; rotate-by: `to` is the amount
    Quat fromRotation;  // rotate-by start
    Vec3 shakeBase;
  };

  void Advance(Tween& t, double dt);
  void Begin(Tween& t);
  void Apply(Tween& t, float legProgress);
  // Ends the running leg: applies its end, then ends, restarts or turns the tween. False when the
  // tween is over.
  bool FinishLeg(Tween& t, double surplus);
  void CallCompletion(Tween& t, double surplus);
  void ForEachLive(const std::function<void(Tween&)>& fn);

  std::vector<Tween> tweens_;
  std::vector<Tween> pending_;
  bool stepping_ = false;
  double carrySeconds_ = 0;  // handed to tweens started by a completion callback
  TweenId nextId_ = 1;
  RandomSource shakeRandom_{0x5eed};
};

}  // namespace pf::tween
