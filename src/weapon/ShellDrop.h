#pragma once
// ShellDrop: a spent case: it clinks when it lands (at bullet-time pitch) and may leave a puff.
// Owns: its clips and effect template. Callbacks: Start (takes its sound source), Update (pitch),
// OnCollisionEnter (sound and effect).
#include <string>
#include <vector>

#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/GameObject.h"

namespace pf {

class ShellDrop : public Component {
  PF_COMPONENT(ShellDrop)
 public:
  Ref<AudioSource> audiosource;
  ObjectHandle ParticleHit;
  std::vector<std::string> Sounds;

  void Start() override;
  void Update() override;
  void OnCollisionEnter(const Collision& c) override;

  static void Describe(TypeBuilder<ShellDrop>& t) {
    t.Field("audiosource", &ShellDrop::audiosource)
        .Field("ParticleHit", &ShellDrop::ParticleHit)
        .Field("Sounds", &ShellDrop::Sounds);
  }
};

}  // namespace pf
