/*
 * Registers the audio source and listener components with the given registry.
 */
#include "engine/EngineComponents.h"
#include "platform/Audio.h"

namespace pf {

void RegisterAudioComponents(ComponentRegistry& r) {
  r.Add<AudioSource>();
  r.Add<AudioListener>();
}

}  // namespace pf
