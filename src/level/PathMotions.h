#pragma once
// The motions that move their object themselves every frame, in game time:
// - pathmove walks its path out and back: on the way out it lands on every point exactly, on the
//   way back it turns towards the next point within `reachdist` of the current one;
// - pathmoveloop walks its path round and round, turning within `reacheddist` of each point, and
//   stands still while a shot is in flight;
// - straightrotation turns about the world z axis by `speed` degrees a frame (per frame, not per
//   second: it keeps turning while the level is paused);
// - MovePendulum swings about its local z axis between +`angle` and -`angle`, one swing there and
//   back every 2 pi / `speed` seconds, starting at -`angle`.
// Owns: nothing beyond its fields. Callbacks: Update (MovePendulum also Start).
// Invariants: a path with fewer than two points (which scene validation refuses) or a point that
// is gone leaves the object where it is.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace pf {

class pathmove : public Component {
  PF_COMPONENT(pathmove)
 public:
  std::vector<ObjectHandle> path;
  float speed = 5;
  float reachdist = 1;
  int currentpoint = 0;
  bool forward = true;
  bool reverse = false;
  float currentdistence = 0;

  void Update() override;

  static void Describe(TypeBuilder<pathmove>& t) {
    t.Field("path", &pathmove::path)
        .AtLeast(2)
        .Field("speed", &pathmove::speed)
        .Field("reachdist", &pathmove::reachdist)
        .Field("currentpoint", &pathmove::currentpoint)
        .Field("forward", &pathmove::forward)
        .Field("reverse", &pathmove::reverse)
        .Field("currentdistence", &pathmove::currentdistence);
  }

 private:
  // Moves towards the current point; false when the point cannot be used.
  bool Step();
};

class pathmoveloop : public Component {
  PF_COMPONENT(pathmoveloop)
 public:
  std::vector<ObjectHandle> path;
  float speed = 10;
  float reacheddist = 1;
  int pathposiion = 0;

  void Update() override;

  static void Describe(TypeBuilder<pathmoveloop>& t) {
    t.Field("path", &pathmoveloop::path)
        .AtLeast(2)
        .Field("speed", &pathmoveloop::speed)
        .Field("reacheddist", &pathmoveloop::reacheddist)
        .Field("pathposiion", &pathmoveloop::pathposiion);
  }
};

class straightrotation : public Component {
  PF_COMPONENT(straightrotation)
 public:
  float speed = 10;

  void Update() override;

  static void Describe(TypeBuilder<straightrotation>& t) {
    t.Field("speed", &straightrotation::speed);
  }
};

class MovePendulum : public Component {
  PF_COMPONENT(MovePendulum)
 public:
  float speed = 1.5f;
  float angle = 20;
  float startTime = 0;
  Quat qStart;
  Quat qEnd;

  void Start() override;
  void Update() override;

  static void Describe(TypeBuilder<MovePendulum>& t) {
    t.Field("speed", &MovePendulum::speed)
        .Field("angle", &MovePendulum::angle)
        .Field("startTime", &MovePendulum::startTime)
        .Field("qStart", &MovePendulum::qStart)
        .Field("qEnd", &MovePendulum::qEnd);
  }
};

}  // namespace pf
