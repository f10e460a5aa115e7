/*
 * Plays one random clip at the start and refits its pitch to the time scale in each frame.
 */
#include "weapon/AS_SoundOnHit.h"

#include <algorithm>

#include "platform/Random.h"
#include "platform/Time.h"

namespace pf {

namespace {
// A time scale of 0.05 gives a pitch of 0.5, and normal speed gives 1.
float SlowMotionPitch() {
  return std::max(Time::timeScale(), 0.5f);
}
}  // namespace

void AS_SoundOnHit::Start() {
  AudioSource* source = audiosource.get();
  if (!source || Sounds.empty()) return;
  source->pitch = SlowMotionPitch();
  const int pick = Random::Range(0, static_cast<int>(Sounds.size()));
  source->PlayOneShot(Sounds[static_cast<size_t>(pick)]);
}

void AS_SoundOnHit::Update() {
  if (AudioSource* source = audiosource.get()) source->pitch = SlowMotionPitch();
}

}  // namespace pf
