#include "engine/ComponentRegistry.h"

namespace pf {

void RegisterLevelComponents(ComponentRegistry& r) { (void)r; }

}  // namespace pf
