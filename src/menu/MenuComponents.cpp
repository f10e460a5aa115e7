#include "engine/ComponentRegistry.h"
#include "menu/GameCompleted.h"
#include "menu/PersistentSingleton.h"
#include "menu/Testing.h"
#include "menu/levelloader.h"

namespace pf {

void RegisterMenuComponents(ComponentRegistry& r) {
  r.Add<PersistentSingleton>();
  r.Add<GameCompleted>();
  r.Add<Testing>();
  r.Add<levelloader>();
}

}  // namespace pf
