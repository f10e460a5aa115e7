#pragma once
// The weapon's component classes (aim, gun, bullet, bullet time) and its scenario verbs.
#include "platform/ComponentRegistry.h"
#include "platform/ScenarioVerbs.h"

namespace pf {

void RegisterWeaponComponents(ComponentRegistry& r);
// fire, aim PATH [UP] and hit ZONE (WeaponVerbs.cpp).
void AddWeaponVerbs(ScenarioVerbs& v);

}  // namespace pf
