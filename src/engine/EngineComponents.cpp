#include "engine/EngineComponents.h"

namespace pf {

void RegisterEngineComponents(ComponentRegistry& r) {
  RegisterUiComponents(r);
  RegisterPhysicsComponents(r);
  RegisterWorldComponents(r);
  RegisterAudioComponents(r);
}

}  // namespace pf
