/*
 * Gives access to the engine's audio device and chooses the backend, falling back to the null one.
 */
#include "engine/audio/AudioService.h"

#include "engine/Engine.h"
#include "engine/backends/null/NullAudio.h"
#include "platform/Log.h"

namespace pf {

AudioDevice& CurrentAudio() {
  return Engine::Get().audio();
}

std::unique_ptr<AudioDevice> SelectAudioBackend(
    bool wantDevice, const std::function<std::unique_ptr<AudioDevice>()>& openDevice) {
  if (wantDevice) {
    if (openDevice) {
      // A null result means opening failed and falls through to the log.
      if (std::unique_ptr<AudioDevice> device = openDevice()) return device;
    }
    log::Info(kNoSoundDeviceLog);
  }
  return std::make_unique<NullAudio>();
}

}  // namespace pf
