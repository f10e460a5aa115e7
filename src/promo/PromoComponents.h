#pragma once
// The cross-promotion component classes.
#include "platform/ComponentRegistry.h"
#include "platform/ScenarioVerbs.h"

namespace pf {

void RegisterPromoComponents(ComponentRegistry& r);

}  // namespace pf
