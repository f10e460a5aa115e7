#pragma once
// Hit_Normal: a plain zone (board, bottle, balloon part) that sounds when hit.
// Owns nothing beyond its base. Callbacks: those of AS_BulletHiter.
#include "weapon/AS_BulletHiter.h"

namespace pf {

class Hit_Normal : public AS_BulletHiter {
  PF_COMPONENT(Hit_Normal)
 public:
  void OnHit(const RaycastHit& hit, AS_Bullet& bullet) override;

  static void Describe(TypeBuilder<Hit_Normal>& t) { t.Inherit<AS_BulletHiter>(); }
};

}  // namespace pf
