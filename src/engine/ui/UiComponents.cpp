#include "engine/ComponentRegistry.h"

namespace pf {

void RegisterUiComponents(ComponentRegistry& r) { (void)r; }

}  // namespace pf
