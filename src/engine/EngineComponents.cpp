/*
 * Fills the given registry with the engine's component classes: the four area lists, then the
 * video player.
 */
#include "engine/EngineComponents.h"
#include "platform/Video.h"

namespace pf {

void RegisterEngineComponents(ComponentRegistry& r) {
  RegisterUiComponents(r);
  RegisterPhysicsComponents(r);
  RegisterWorldComponents(r);
  RegisterAudioComponents(r);
  r.Add<VideoPlayer>();
}

}  // namespace pf
