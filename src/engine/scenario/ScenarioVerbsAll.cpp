#include "engine/scenario/ScenarioDriver.h"

namespace pf {

void AddWeaponVerbs(ScenarioVerbs& v);  // WeaponVerbs.cpp
void AddLevelVerbs(ScenarioVerbs& v);   // LevelVerbs.cpp

// Each area with scriptable parts (simulated SDKs, the network) writes one Add…Verbs function in
// its own file and lists it here, so every driver knows every verb.
void AddExtraScenarioVerbs(ScenarioVerbs& v) {
  AddWeaponVerbs(v);
  AddLevelVerbs(v);
}

}  // namespace pf
