#include "engine/ComponentRegistry.h"

namespace pf {

void RegisterWorldComponents(ComponentRegistry& r) { (void)r; }

}  // namespace pf
