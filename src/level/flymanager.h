#pragma once
// flymanager: a balloon spawner (see BalloonSpawner).
#include "level/BalloonSpawner.h"

namespace pf {

class flymanager : public BalloonSpawner {
  PF_COMPONENT(flymanager)
 public:
  static inline Ref<flymanager> share;
  static void Describe(TypeBuilder<flymanager>& t) { t.Inherit<BalloonSpawner>(); }

 protected:
  void Register() override { share = RefTo(this); }
};

}  // namespace pf
