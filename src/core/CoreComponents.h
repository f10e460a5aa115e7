#pragma once
// The component classes every scene may use: the sound manager.
#include "platform/ComponentRegistry.h"

namespace pf {

void RegisterCoreComponents(ComponentRegistry& r);

}  // namespace pf
