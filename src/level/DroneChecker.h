#pragma once
// DroneChecker: the night city's drone. In city night level 22 it leaves its animation for its
// looping path (the drone's pathmoveloop, disabled in the scene): it is placed at its start above
// the rooftops, at 40 times its size, turned to face along the path. Anywhere else it keeps its
// animation. Scene validation allows it only in the city level scenes, whose level list always
// ran first.
// Owns: nothing beyond its fields. Callbacks: Awake (registers `instance` when empty), Start.
#include "platform/Animation.h"
#include "platform/Component.h"

namespace pf {

class DroneChecker : public Component {
  PF_COMPONENT(DroneChecker)
 public:
  static inline Ref<DroneChecker> instance;
  int LevelNumber = 0;
  Ref<Animator> anim;

  static constexpr int kPathLevel = 22;

  void Awake() override;
  void Start() override;

  static void Describe(TypeBuilder<DroneChecker>& t) {
    t.Field("LevelNumber", &DroneChecker::LevelNumber)
        .Field("anim", &DroneChecker::anim)
        .OnlyInScenes({"CityTargets", "CityNight"});
  }
};

}  // namespace pf
