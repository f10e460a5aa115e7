#pragma once
// Registration of the spawners and target motions with the component registry.
#include "platform/ComponentRegistry.h"

namespace pf {
void RegisterTargetComponents(ComponentRegistry& r);
}  // namespace pf
