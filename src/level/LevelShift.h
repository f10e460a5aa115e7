#pragma once
// LevelShift: a balloon spawner under its own name (see BalloonSpawner).
#include "level/BalloonSpawner.h"

namespace pf {

class LevelShift : public BalloonSpawner {
  PF_COMPONENT(LevelShift)
 public:
  static inline Ref<LevelShift> share;
  static void Describe(TypeBuilder<LevelShift>& t) { t.Inherit<BalloonSpawner>(); }

 protected:
  void Register() override { share = RefTo(this); }
};

}  // namespace pf
