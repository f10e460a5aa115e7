#include "engine/ComponentRegistry.h"

namespace pf {

void RegisterServicesComponents(ComponentRegistry& r) { (void)r; }

}  // namespace pf
