#include "engine/ComponentRegistry.h"

namespace pf {

void RegisterMenuComponents(ComponentRegistry& r) { (void)r; }

}  // namespace pf
