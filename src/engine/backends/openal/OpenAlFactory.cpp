// The game's audio choice lives here because only this library may open an OpenAL device.
#include "engine/audio/AudioService.h"
#include "engine/backends/openal/OpenAlAudio.h"
#include "platform/Log.h"

namespace pf {

std::unique_ptr<AudioDevice> CreateAudioBackend(bool wantDevice) {
  return SelectAudioBackend(wantDevice, []() -> std::unique_ptr<AudioDevice> {
    std::unique_ptr<OpenAlAudio> device = OpenAlAudio::Open();
    if (device) log::Info("Audio: playing on " + device->deviceName());
    return device;
  });
}

}  // namespace pf
