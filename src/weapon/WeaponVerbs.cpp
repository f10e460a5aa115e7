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
#include "weapon/ViewTracker.h"
#include "weapon/WeaponComponents.h"

namespace pf {

namespace {

VerbResult Fire(ScenarioDriver&, const ScenarioArgs& a) {
  if (a.size() != 0) return VerbResult::Usage("expected no words");
  auto* controls = scene::FindObjectOfType<FPSInputControllerMobile>();
  if (!controls) return VerbResult::Failed("fire: no touch controls in the scene");
  controls->fireButtonClicked();
  // A tracked target is followed up to the shot.
  for (ViewTracker* tracker : scene::FindObjectsOfType<ViewTracker>()) tracker->SetEnabled(false);
  return VerbResult::Ok();
}

// `track TARGET [UP|drop]` / `track off`: holds the view on a moving object from now until the
// next `fire` (see ViewTracker), UP units above it or held over for the bullet's fall.
VerbResult Track(ScenarioDriver&, const ScenarioArgs& a) {
  double holdUp = 0.0;
  const bool drop = a.size() == 2 && a[1] == "drop";
  if (a.size() < 1 || a.size() > 2 ||
      (a.size() == 2 && !drop && !ParseScenarioDouble(a[1], holdUp)))
    return VerbResult::Usage("expected an object, or off, and an optional height or 'drop'");
  auto* view = scene::FindObjectOfType<FPSController>();
  if (!view) return VerbResult::Failed("track: no view controller in the scene");
  ViewTracker* tracker = view->object().GetComponent<ViewTracker>();
  if (a[0] == "off") {
    if (tracker) tracker->SetEnabled(false);
    return VerbResult::Ok();
  }
  if (!ViewTracker::Resolve(a[0]).valid())
    return VerbResult::Failed("track: '" + a[0] + "' names no object");
  if (!tracker) tracker = view->object().AddComponent<ViewTracker>();
  tracker->target = a[0];
  tracker->holdUp = static_cast<float>(holdUp);
  tracker->holdForDrop = drop;
  tracker->SetEnabled(true);
  tracker->Step();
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
  if (!scene::FindObjectOfType<FPSController>())
    return VerbResult::Failed("aim: no view controller in the scene");
  ViewTracker::AimView(target->position() + Vec3{0, static_cast<float>(holdUp), 0}, false);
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
  v.Add("track", "track TARGET|off [UP|drop]", Track);
  v.Add("hit", "hit ZONE", Hit);
}

}  // namespace pf
