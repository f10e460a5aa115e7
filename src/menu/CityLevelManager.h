#pragma once
// CityLevelManager: the city level list (scene 3); the list logic is
// LevelListBase's. Owns: nothing beyond the list. Callbacks: those of
// LevelListBase. Invariant: `share` holds the values of the list of this kind
// that ran its first frame last.
#include "menu/LevelListBase.h"

namespace pf {

class CityLevelManager : public LevelListBase {
  PF_COMPONENT(CityLevelManager)
 public:
  // Left behind for the level scenes (see LevelListShare).
  static inline LevelListShare share;

  static void Describe(TypeBuilder<CityLevelManager>& t) { t.Inherit<LevelListBase>(); }

 protected:
  prefs::Environment environment() const override { return prefs::Environment::kCity; }
  LevelListShare& shareRecord() const override { return share; }
};

}  // namespace pf
