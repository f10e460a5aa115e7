#include "engine/ComponentRegistry.h"

namespace pf {

void RegisterAdsComponents(ComponentRegistry& r) { (void)r; }

}  // namespace pf
