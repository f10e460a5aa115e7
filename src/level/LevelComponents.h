#pragma once
// The level scenes' component classes: play, scoring, level end, screens, coins, sound.
#include "platform/ComponentRegistry.h"

namespace pf {

void RegisterLevelComponents(ComponentRegistry& r);

}  // namespace pf
