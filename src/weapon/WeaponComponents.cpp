/*
 * Enters the weapon's component classes in the registry it is given, one call per class. The class
 * is passed as a template argument, so a new component needs its header included above as well as
 * a line in the function. The registry belongs to the caller, and nothing is kept here between
 * calls.
 */
#include "weapon/WeaponComponents.h"

#include "weapon/AP_BulletFollowPreset.h"
#include "weapon/AP_FastHit.h"
#include "weapon/AP_HitSlowPreset.h"
#include "weapon/AP_SlowHitPreset.h"
#include "weapon/AP_Slowmotion.h"
#include "weapon/AS_ActionCamera.h"
#include "weapon/AS_ActionPreset.h"
#include "weapon/AS_Bullet.h"
#include "weapon/AS_BulletHiter.h"
#include "weapon/AS_SoundOnHit.h"
#include "weapon/CharacterMotor.h"
#include "weapon/DamageManager.h"
#include "weapon/FPSController.h"
#include "weapon/FPSInputControllerMobile.h"
#include "weapon/FirstShotHint.h"
#include "weapon/Gun.h"
#include "weapon/GunHanddle.h"
#include "weapon/Hit_Body.h"
#include "weapon/Hit_Head.h"
#include "weapon/Hit_Normal.h"
#include "weapon/KnobMoving.h"
#include "weapon/MuzzleFlash.h"
#include "weapon/ScopeHudLayout.h"
#include "weapon/ScopeSight.h"
#include "weapon/ScoreManager.h"
#include "weapon/ShellDrop.h"
#include "weapon/ShotFeedback.h"

namespace pf {

// ViewTracker is not entered here: the `track` verb adds it in code to the view controller's
// object, so it works without an entry in this list.
void RegisterWeaponComponents(ComponentRegistry& r) {
  r.Add<CharacterMotor>();
  r.Add<FPSController>();
  r.Add<FPSInputControllerMobile>();
  r.Add<KnobMoving>();
  r.Add<Gun>();
  r.Add<GunHanddle>();
  r.Add<MuzzleFlash>();
  r.Add<ShellDrop>();
  r.Add<ShotFeedback>();
  r.Add<ScopeSight>();
  r.Add<ScopeHudLayout>();
  r.Add<FirstShotHint>();
  r.Add<AS_Bullet>();
  r.Add<AS_BulletHiter>();
  r.Add<Hit_Normal>();
  r.Add<Hit_Body>();
  r.Add<Hit_Head>();
  r.Add<AS_SoundOnHit>();
  r.Add<DamageManager>();
  r.Add<ScoreManager>();
  r.Add<AS_ActionCamera>();
  r.Add<AS_ActionPreset>();
  r.Add<AP_BulletFollowPreset>();
  r.Add<AP_FastHit>();
  r.Add<AP_HitSlowPreset>();
  r.Add<AP_SlowHitPreset>();
  r.Add<AP_Slowmotion>();
}

}  // namespace pf
