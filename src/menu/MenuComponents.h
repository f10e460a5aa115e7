#pragma once
// The main menu's and the level lists' component classes.
#include "platform/ComponentRegistry.h"

namespace pf {

void RegisterMenuComponents(ComponentRegistry& r);

}  // namespace pf
