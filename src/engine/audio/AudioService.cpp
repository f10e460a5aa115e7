#include "engine/audio/AudioService.h"

#include "engine/audio/NullAudio.h"
#include "platform/Log.h"

namespace pf {

namespace {
AudioBackend* gInstalled = nullptr;

AudioBackend& Fallback() {
  static NullAudio silent;
  return silent;
}

std::string& Folder() {
  static std::string folder = "assets/sounds";
  return folder;
}
}  // namespace

AudioBackend& CurrentAudio() {
  return gInstalled ? *gInstalled : Fallback();
}

void SetCurrentAudio(AudioBackend* backend) {
  gInstalled = backend;
}

const std::string& SoundFolder() {
  return Folder();
}

void SetSoundFolder(std::string folder) {
  Folder() = std::move(folder);
}

std::unique_ptr<AudioBackend> SelectAudioBackend(
    bool wantDevice, const std::function<std::unique_ptr<AudioBackend>()>& openDevice) {
  if (wantDevice) {
    if (openDevice) {
      if (std::unique_ptr<AudioBackend> device = openDevice()) return device;
    }
    log::Info(kNoSoundDeviceLog);
  }
  return std::make_unique<NullAudio>();
}

}  // namespace pf
