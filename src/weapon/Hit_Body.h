#pragma once
// Hit_Body: the body zone: half the damage, push and distance of a head hit, with the body
// suffix. Owns: its damage settings (Suffix 0, DamageMult 1). Callbacks: those of Hit_Head.
#include "weapon/Hit_Head.h"

namespace pf {

class Hit_Body : public Hit_Head {
  PF_COMPONENT(Hit_Body)
 public:
  Hit_Body() {
    Suffix = 0;
    DamageMult = 1.0f;
  }
  void OnHit(const RaycastHit& hit, AS_Bullet& bullet) override;

  static void Describe(TypeBuilder<Hit_Body>& t) { t.Inherit<Hit_Head>(); }
};

}  // namespace pf
