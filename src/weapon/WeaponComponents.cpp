#include "engine/ComponentRegistry.h"

namespace pf {

void RegisterWeaponComponents(ComponentRegistry& r) { (void)r; }

}  // namespace pf
