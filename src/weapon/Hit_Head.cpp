/*
 * Turns a bullet hit into damage, push and distance for the body's DamageManager; without one the
 * hit still sounds and reaches the base class.
 */
#include "weapon/Hit_Head.h"

#include "weapon/AS_Bullet.h"

namespace pf {

void Hit_Head::Start() {
  AS_BulletHiter::Start();
  if (!damageManage.valid() && RootObject.valid())
    damageManage = RootObject->GetRef<DamageManager>();
}

int Hit_Head::BaseDamage(const AS_Bullet& bullet) const {
  // The cast cuts the fraction off: DamageMult 1.5 with Damage 25 gives 37.
  return static_cast<int>(DamageMult * static_cast<float>(bullet.Damage));
}

void Hit_Head::OnHit(const RaycastHit& hit, AS_Bullet& bullet) {
  if (DamageManager* body = damageManage.get()) {
    const Vec3 velocity = bullet.object().forward() * static_cast<float>(bullet.HitForce);
    const float distance = (bullet.pointShoot - hit.point).Magnitude();
    body->ApplyDamage(BaseDamage(bullet), velocity, distance, Suffix);
  }
  AddAudio(hit.point);
  AS_BulletHiter::OnHit(hit, bullet);
}

}  // namespace pf
