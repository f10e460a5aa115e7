#pragma once
// MuzzleFlash: the flash at the muzzle, a light that fades out.
// Owns: the fade speed. Callbacks: Start (takes its light), Update (fades it).
#include "platform/Component.h"
#include "platform/Render.h"

namespace pf {

class MuzzleFlash : public Component {
  PF_COMPONENT(MuzzleFlash)
 public:
  float Speed = 1.0f;
  Ref<Light> lightComp;

  void Start() override;
  void Update() override;

  static void Describe(TypeBuilder<MuzzleFlash>& t) {
    t.Field("Speed", &MuzzleFlash::Speed).Field("lightComp", &MuzzleFlash::lightComp);
  }
};

}  // namespace pf
