#pragma once
// Hit_Head: the head zone of a body: full damage (DamageMult 2 by default) into the body's
// DamageManager, with the head suffix that picks the head-shot dead body and the fivefold score.
// Owns: its damage settings. Callbacks: Start (finds the body's DamageManager when unset).
#include "platform/Math.h"
#include "weapon/AS_BulletHiter.h"
#include "weapon/DamageManager.h"

namespace pf {

class Hit_Head : public AS_BulletHiter {
  PF_COMPONENT(Hit_Head)
 public:
  int Suffix = 2;
  float DamageMult = 2.0f;
  Ref<DamageManager> damageManage;

  void Start() override;
  void OnHit(const RaycastHit& hit, AS_Bullet& bullet) override;

  static void Describe(TypeBuilder<Hit_Head>& t) {
    t.Inherit<AS_BulletHiter>()
        .Field("Suffix", &Hit_Head::Suffix)
        .Field("DamageMult", &Hit_Head::DamageMult)
        .Field("damageManage", &Hit_Head::damageManage);
  }

 protected:
  // Damage of a bullet's hit before any halving: the integer part of DamageMult × its Damage.
  int BaseDamage(const AS_Bullet& bullet) const;
};

}  // namespace pf
