#pragma once
// levelmanager: the open-ground level list (scene 1); the list logic is
// LevelListBase's. Owns: nothing beyond the list. Callbacks: those of
// LevelListBase. Invariant: `share` holds the values of the list of this kind
// that ran its first frame last.
#include "menu/LevelListBase.h"

namespace pf {

class levelmanager : public LevelListBase {
  PF_COMPONENT(levelmanager)
 public:
  // Left behind for the level scenes (see LevelListShare).
  static inline LevelListShare share;

  static void Describe(TypeBuilder<levelmanager>& t) { t.Inherit<LevelListBase>(); }

 protected:
  prefs::Environment environment() const override { return prefs::Environment::kOpenGround; }
  LevelListShare& shareRecord() const override { return share; }
};

}  // namespace pf
