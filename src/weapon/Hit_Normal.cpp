/*
 * Plays the zone's sound, then leaves the hit to AS_BulletHiter.
 */
#include "weapon/Hit_Normal.h"

namespace pf {

void Hit_Normal::OnHit(const RaycastHit& hit, AS_Bullet& bullet) {
  AddAudio(hit.point);
  AS_BulletHiter::OnHit(hit, bullet);
}

}  // namespace pf
