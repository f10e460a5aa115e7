/*
 * Applies a body hit at half strength, then plays the sound and finishes in AS_BulletHiter.
 */
#include "weapon/Hit_Body.h"

#include "platform/Log.h"
#include "weapon/AS_Bullet.h"

namespace pf {

void Hit_Body::OnHit(const RaycastHit& hit, AS_Bullet& bullet) {
  log::Info("head hit");
  if (DamageManager* body = damageManage.get()) {
    const Vec3 velocity = bullet.object().forward() * static_cast<float>(bullet.HitForce) * 0.5f;
    const float distance = (bullet.pointShoot - hit.point).Magnitude() * 0.5f;
    // Integer division drops the remainder: a base damage of 25 gives 12.
    body->ApplyDamage(BaseDamage(bullet) / 2, velocity, distance, Suffix);
  }
  AddAudio(hit.point);
  // Skips Hit_Head::OnHit, which would apply damage a second time.
  AS_BulletHiter::OnHit(hit, bullet);
}

}  // namespace pf
