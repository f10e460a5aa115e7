#pragma once
// The services' component classes and scenario verbs.
#include "platform/ComponentRegistry.h"
#include "platform/ScenarioVerbs.h"

namespace pf {

void RegisterServicesComponents(ComponentRegistry& r);
// now (the device's wall clock), services (the analytics services' readiness).
void AddServicesVerbs(ScenarioVerbs& v);

}  // namespace pf
