#pragma once
// The engine's own component classes, one list per area; every engine registers them first.
#include "platform/ComponentRegistry.h"

namespace pf {

void RegisterEngineComponents(ComponentRegistry& r);   // all of the below
void RegisterUiComponents(ComponentRegistry& r);       // engine/ui/
void RegisterPhysicsComponents(ComponentRegistry& r);  // engine/physics/
void RegisterWorldComponents(ComponentRegistry& r);    // cameras, lights, renderers, animation
void RegisterAudioComponents(ComponentRegistry& r);    // engine/audio/

}  // namespace pf
