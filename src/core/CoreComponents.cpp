/*
 * Adds the sound manager class to the registry the caller passes.
 */
#include "core/CoreComponents.h"

#include "core/SoundManager.h"

namespace pf {

void RegisterCoreComponents(ComponentRegistry& r) {
  r.Add<SoundManager>();
}

}  // namespace pf
