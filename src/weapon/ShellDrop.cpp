/*
 * Plays a random clip and spawns an optional effect at every collision, so a bouncing case does
 * both again.
 */
#include "weapon/ShellDrop.h"

#include <algorithm>

#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace pf {

namespace {
constexpr float kEffectSeconds = 3.0f;
}  // namespace

void ShellDrop::Start() {
  // Without clips no source is fetched here.
  if (!Sounds.empty()) audiosource = object().GetRef<AudioSource>();
}

void ShellDrop::Update() {
  // The floor keeps slow motion audible: a time scale of 0.1 plays at 0.5.
  if (AudioSource* source = audiosource.get()) source->pitch = std::max(Time::timeScale(), 0.5f);
}

void ShellDrop::OnCollisionEnter(const Collision&) {
  if (AudioSource* source = audiosource.get(); source && !Sounds.empty()) {
    // The pick indexes Sounds, so this relies on Range excluding its upper bound.
    const int pick = Random::Range(0, static_cast<int>(Sounds.size()));
    source->PlayOneShot(Sounds[static_cast<size_t>(pick)]);
  }
  if (ParticleHit.valid()) {
    ObjectHandle fx = scene::Instantiate(ParticleHit, object().position(), object().rotation());
    scene::Destroy(fx, kEffectSeconds);
  }
}

}  // namespace pf
