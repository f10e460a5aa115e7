#include "engine/ComponentRegistry.h"

namespace pf {

void RegisterPhysicsComponents(ComponentRegistry& r) { (void)r; }

}  // namespace pf
