/*
 * Forwards the listener's pause, volume and pose to the current engine's audio device, which holds
 * the values.
 */
#include "engine/audio/AudioService.h"
#include "platform/Audio.h"
#include "platform/GameObject.h"

namespace pf {

AudioListener::PauseSwitch& AudioListener::PauseSwitch::operator=(bool paused) {
  CurrentAudio().SetListenerPaused(paused);
  return *this;
}

AudioListener::PauseSwitch::operator bool() const {
  return CurrentAudio().listener().paused;
}

// The device holds the level within [0, 1], so assigning 1.5 reads back as 1.
AudioListener::VolumeLevel& AudioListener::VolumeLevel::operator=(float level) {
  CurrentAudio().SetListenerVolume(level);
  return *this;
}

AudioListener::VolumeLevel::operator float() const {
  return CurrentAudio().listener().volume;
}

void AudioListener::LateUpdate() {
  const GameObject& o = object();
  CurrentAudio().SetListenerPose(o.position(), o.rotation());
}

}  // namespace pf
