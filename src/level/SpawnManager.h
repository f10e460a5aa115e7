#pragma once
// SpawnManager: the bottle spawner. A countdown, run at `timerspeed` times the frame time and
// stopped while a shot is in flight, puts a random bottle template at a spawn point of the pool
// rotation (SpawnPool.h) each time it runs out; each bottle removes itself after 7 s, and a scored
// hit removes the bottle 1 s later and puts the next one up at once.
// Owns: the current bottle (a copy made under the spawner's object, so it shows and hides with its
// level group). Callbacks: Start (register), Update.
// Invariants: at most one bottle is referenced; a replaced one may stand for up to 1 s more. With
// `timerspeed` 0 the countdown never runs out.
#include <vector>

#include "platform/Component.h"

namespace pf {

class SpawnManager : public Component {
  PF_COMPONENT(SpawnManager)
 public:
  static inline Ref<SpawnManager> sharespawn;

  std::vector<ObjectHandle> spawns;
  std::vector<ObjectHandle> bottles;
  std::vector<int> bottleIndex;
  int bottelCurrentIndex = 0;
  int prevNo = 0;
  float timer = 5;
  int inttimer = 10;
  ObjectHandle bottleprefab;
  float timerspeed = 0;

  void Start() override;
  void Update() override;

  void Spawn();
  void bottleshitted();
  int getRandomBottleIndex() const;

  static void Describe(TypeBuilder<SpawnManager>& t) {
    t.Field("spawns", &SpawnManager::spawns)
        .Field("bottles", &SpawnManager::bottles)
        .AtLeast(1)
        .Field("bottleIndex", &SpawnManager::bottleIndex)
        .AtLeast(1)
        .Field("bottelCurrentIndex", &SpawnManager::bottelCurrentIndex)
        .Field("prevNo", &SpawnManager::prevNo)
        .Field("timer", &SpawnManager::timer)
        .Field("inttimer", &SpawnManager::inttimer)
        .Field("bottleprefab", &SpawnManager::bottleprefab)
        .Field("timerspeed", &SpawnManager::timerspeed)
        .Op("Spawn", &SpawnManager::Spawn)
        .Op("bottleshitted", &SpawnManager::bottleshitted);
  }
};

}  // namespace pf
