#pragma once
// BalloonSpawner: the balloon spawners (`flymanager`, `LevelShift`). Every 5 s of game time a
// random balloon template goes up at a random spawn point (repeats allowed) and removes itself
// after 12 s, so several may be up at once; every shot, hit or not, pops the current balloon
// 0.1 s later. The two classes differ only in their name and registration field.
// Owns: the balloons it made (copies under the spawner's object). Callbacks: Start (register),
// Update.
// Invariants: the timer stands still while a shot is in flight, which the reaction to the shot
// ends in the same frame (it clears the shot's `fired`).
#include <vector>

#include "platform/Component.h"

namespace pf {

class BalloonSpawner : public Component {
 public:
  std::vector<ObjectHandle> spawnpoints;
  bool flyingbottlehitted = false;
  std::vector<ObjectHandle> bottles;
  float timer = 5;
  int noofbottlehits = 0;
  ObjectHandle bottle;
  bool bottlefly = false;

  void Start() override { Register(); }
  void Update() override;

  void ballonspawning();
  void ballonhitted();

  static void Describe(TypeBuilder<BalloonSpawner>& t) {
    t.Field("spawnpoints", &BalloonSpawner::spawnpoints)
        .Field("flyingbottlehitted", &BalloonSpawner::flyingbottlehitted)
        .Field("bottles", &BalloonSpawner::bottles)
        .AtLeast(1)
        .Field("timer", &BalloonSpawner::timer)
        .Field("noofbottlehits", &BalloonSpawner::noofbottlehits)
        .Field("bottle", &BalloonSpawner::bottle)
        .Field("bottlefly", &BalloonSpawner::bottlefly)
        .Op("ballonspawning", &BalloonSpawner::ballonspawning)
        .Op("ballonhitted", &BalloonSpawner::ballonhitted);
  }

 protected:
  virtual void Register() = 0;
};

}  // namespace pf
