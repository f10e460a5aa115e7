#include "engine/ComponentRegistry.h"

namespace pf {

void RegisterCoreComponents(ComponentRegistry& r) {
  (void)r;
}

}  // namespace pf
