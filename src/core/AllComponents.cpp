/*
 * Fills the global component registry with each group's classes, once per process; later calls
 * return at once.
 */
#include "engine/ComponentRegistry.h"

namespace pf {

void RegisterAllComponents() {
  static bool done = false;
  if (done) return;
  done = true;
  ComponentRegistry& r = ComponentRegistry::Global();
  RegisterEngineComponents(r);
  RegisterCoreComponents(r);
  RegisterLevelComponents(r);
  RegisterWeaponComponents(r);
  RegisterMenuComponents(r);
  RegisterAdsComponents(r);
  RegisterServicesComponents(r);
}

}  // namespace pf
