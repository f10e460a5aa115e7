#pragma once
// AS_SoundOnHit: plays one of its clips once, at a pitch that follows bullet time (never below
// half speed). Owns: its clip names. Callbacks: Start (plays), Update (pitch).
#include <string>
#include <vector>

#include "platform/Audio.h"
#include "platform/Component.h"

namespace pf {

class AS_SoundOnHit : public Component {
  PF_COMPONENT(AS_SoundOnHit)
 public:
  Ref<AudioSource> audiosource;
  std::vector<std::string> Sounds;

  void Start() override;
  void Update() override;

  static void Describe(TypeBuilder<AS_SoundOnHit>& t) {
    t.Field("audiosource", &AS_SoundOnHit::audiosource).Field("Sounds", &AS_SoundOnHit::Sounds);
  }
};

}  // namespace pf
