// Verbs for scripted shots: fire, aim at an object, move an object, and wait for a condition.
// They reach the game's components through the type table by name, as scene files do.
#include <cmath>

#include "engine/World.h"
#include "engine/scenario/ScenarioDriver.h"
#include "engine/scenario/StateJson.h"
#include "platform/Scene.h"

namespace pf {

namespace {

float* FloatField(Component& c, const std::string& name) {
  const FieldInfo* f = c.type().FindField(name);
  if (!f || f->kind != FieldKind::kFloat || f->isList) return nullptr;
  return static_cast<float*>(f->address(c));
}

// The object a component field refers to, or a null handle.
ObjectHandle ComponentFieldObject(Component& c, const std::string& name) {
  const FieldInfo* f = c.type().FindField(name);
  if (!f || f->kind != FieldKind::kComponent || f->isList) return {};
  const RefBase& ref = *static_cast<const RefBase*>(f->address(c));
  return ref.getBase() ? ref.object : ObjectHandle{};
}

// Presses fire as the fire button does.
VerbResult Fire(ScenarioDriver&, const ScenarioArgs& a) {
  if (a.size() != 0) return VerbResult::Usage("expected no words");
  Component* controls = scenario::FindComponentByType("FPSInputControllerMobile");
  const OpInfo* op = controls ? controls->type().FindOp("fireButtonClicked") : nullptr;
  if (!op) return VerbResult::Failed("fire: no touch controls in the scene");
  op->call(*controls, {});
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
  Component* view = scenario::FindComponentByType("FPSController");
  if (!view) return VerbResult::Failed("aim: no view controller in the scene");
  float* yaw = FloatField(*view, "rotationXtemp");
  float* pitch = FloatField(*view, "rotationYtemp");
  const float* yawNow = FloatField(*view, "rotationX");
  const float* pitchNow = FloatField(*view, "rotationY");
  if (!yaw || !pitch || !yawNow || !pitchNow) return VerbResult::Failed("aim: no look angles");
  // The bullet leaves the view camera, which rests above the player's body (the standing bob), so
  // the line to the target starts there; the view controller's object gives the turn.
  const GameObject& body = view->object();
  const ObjectHandle camera = ComponentFieldObject(*view, "FPSCamera");
  const Vec3 eye = camera.valid() ? camera->position() : body.position();
  const Vec3 to = target->position() + Vec3{0, static_cast<float>(holdUp), 0} - eye;
  const Vec3 look = body.forward();
  auto yawOf = [](Vec3 v) { return std::atan2(v.x, v.z) * kRad2Deg; };
  auto pitchOf = [](Vec3 v) {
    return std::atan2(v.y, std::sqrt(v.x * v.x + v.z * v.z)) * kRad2Deg;
  };
  *yaw = *yawNow + mathf::DeltaAngle(yawOf(look), yawOf(to));
  *pitch = *pitchNow + (pitchOf(to) - pitchOf(look));
  return VerbResult::Ok();
}

// Moves an object by an offset, as a target that moves out of the way.
VerbResult Nudge(ScenarioDriver&, const ScenarioArgs& a) {
  double d[3];
  if (a.size() != 4 || !ParseScenarioDouble(a[1], d[0]) || !ParseScenarioDouble(a[2], d[1]) ||
      !ParseScenarioDouble(a[3], d[2]))
    return VerbResult::Usage("expected an object path and an offset x y z");
  ObjectHandle o = scenario::FindScriptObject(a[0]);
  if (!o.valid()) return VerbResult::Failed("nudge: '" + a[0] + "' names no object");
  o->SetPosition(o->position() + Vec3{static_cast<float>(d[0]), static_cast<float>(d[1]),
                                      static_cast<float>(d[2])});
  return VerbResult::Ok();
}

// `within N expect ...`: runs frames, at most N, until the check holds.
VerbResult Within(ScenarioDriver& d, const ScenarioArgs& a) {
  int64_t limit = 0;
  if (a.size() < 3 || !ParseScenarioInt(a[0], limit) || limit < 0 || limit > kMaxScenarioFrames ||
      a[1] != "expect")
    return VerbResult::Usage("expected a number of frames and an expect line");
  const ScenarioVerbs::Verb* expect = d.verbs().Find("expect");
  if (!expect) return VerbResult::Failed("within: no expect verb");
  std::string verb, error;
  ScenarioArgs check;
  if (!SplitScenarioLine(a.Rest(1), verb, check, error)) return VerbResult::Usage(error);
  VerbResult r;
  for (int64_t i = 0;; ++i) {
    r = expect->run(d, check);
    if (r.kind != VerbResult::Kind::kFailed || i >= limit) break;
    d.Frames(1);
  }
  if (r.kind == VerbResult::Kind::kFailed)
    r.message = "within " + std::to_string(limit) + " frames: " + r.message;
  return r;
}

}  // namespace

void AddWeaponVerbs(ScenarioVerbs& v) {
  v.Add("fire", "fire", Fire);
  v.Add("aim", "aim PATH [UP]", Aim);
  v.Add("nudge", "nudge PATH DX DY DZ", Nudge);
  v.Add("within", "within N expect WHAT [OP] VALUE", Within);
}

}  // namespace pf
