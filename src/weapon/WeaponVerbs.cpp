// The weapon's scenario verbs: fire as the fire button does, turn the view onto an object, and
// score a zone as a bullet-time hit does. They call the game's own code; the scene must hold the
// components they need, else the line fails naming what is missing.
#include <cmath>

#include "level/GameManager.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Scene.h"
#include "weapon/AP_BulletFollowPreset.h"
#include "weapon/FPSController.h"
#include "weapon/FPSInputControllerMobile.h"
#include "weapon/WeaponComponents.h"

namespace pf {

namespace {

VerbResult Fire(ScenarioDriver&, const ScenarioArgs& a) {
  if (a.size() != 0) return VerbResult::Usage("expected no words");
  auto* controls = scene::FindObjectOfType<FPSInputControllerMobile>();
  if (!controls) return VerbResult::Failed("fire: no touch controls in the scene");
  controls->fireButtonClicked();
  return VerbResult::Ok();
}

// Turns the view's target angles towards an object, or a height above it (the hold-over a player
// gives a far target, since bullets fall); the view then follows over the next frames.
VerbResult Aim(ScenarioDriver&, const ScenarioArgs& a) {
  double holdUp = 0.0;
  if (a.size() < 1 || a.size() > 2 || (a.size() == 2 && !ParseScenarioDouble(a[1], holdUp)))
    return VerbResult::Usage("expected an object path and an optional height above it");
  ObjectHandle target = scenario::FindScriptObject(a[0]);
  if (!target.valid()) return VerbResult::Failed("aim: '" + a[0] + "' names no object");
  auto* view = scene::FindObjectOfType<FPSController>();
  if (!view) return VerbResult::Failed("aim: no view controller in the scene");
  // The bullet leaves the view camera, which rests above the player's body (the standing bob), so
  // the line to the target starts there; the view controller's object gives the turn.
  const GameObject& body = view->object();
  const Camera* camera = view->FPSCamera.get();
  const Vec3 eye = camera ? camera->object().position() : body.position();
  const Vec3 to = target->position() + Vec3{0, static_cast<float>(holdUp), 0} - eye;
  const Vec3 look = body.forward();
  auto yawOf = [](Vec3 v) { return std::atan2(v.x, v.z) * kRad2Deg; };
  auto pitchOf = [](Vec3 v) {
    return std::atan2(v.y, std::sqrt(v.x * v.x + v.z * v.z)) * kRad2Deg;
  };
  view->rotationXtemp = view->rotationX + mathf::DeltaAngle(yawOf(look), yawOf(to));
  view->rotationYtemp = view->rotationY + (pitchOf(to) - pitchOf(look));
  return VerbResult::Ok();
}

// `hit ZONE`: the bullet-time preset's own scoring step for that zone. A paused level scores
// nothing, as with a real bullet.
VerbResult Hit(ScenarioDriver&, const ScenarioArgs& a) {
  if (a.size() != 1) return VerbResult::Usage("expected the path of a zone");
  ObjectHandle zone = scenario::FindScriptObject(a[0]);
  if (!zone.valid()) return VerbResult::Failed("hit: '" + a[0] + "' names no object");
  auto* preset = scene::FindObjectOfType<AP_BulletFollowPreset>();
  if (!preset) return VerbResult::Failed("hit: no bullet-time preset in the scene");
  if (const auto* controls = scene::FindObjectOfType<GameManager>();
      controls && controls->gamePaused)
    return VerbResult::Failed("hit: the level is paused");
  preset->ScoreHit(zone->tag(), zone->parent());
  return VerbResult::Ok();
}

}  // namespace

void AddWeaponVerbs(ScenarioVerbs& v) {
  v.Add("fire", "fire", Fire);
  v.Add("aim", "aim PATH [UP]", Aim);
  v.Add("hit", "hit ZONE", Hit);
}

}  // namespace pf
