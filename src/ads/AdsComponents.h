#pragma once
// The ad slots' component classes.
#include "platform/ComponentRegistry.h"

namespace pf {

void RegisterAdsComponents(ComponentRegistry& r);

}  // namespace pf
