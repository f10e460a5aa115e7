// Verbs for playing a level: score a zone as the bullet-time preset does on a hit, and call a
// component's operation as a button binding or an SDK callback would. Like the shot verbs they
// reach the game's components through the type table by name, as scene files do.
#include <cstdint>

#include "engine/World.h"
#include "engine/scenario/ScenarioDriver.h"
#include "engine/scenario/StateJson.h"
#include "platform/Scene.h"

namespace pf {

namespace {

template <class T>
T* ScalarField(Component& c, const std::string& name, FieldKind kind) {
  const FieldInfo* f = c.type().FindField(name);
  if (!f || f->kind != kind || f->isList) return nullptr;
  return static_cast<T*>(f->address(c));
}

bool CallOp(Component* c, const std::string& op, const MessageArg& arg = {}) {
  const OpInfo* info = c ? c->type().FindOp(op) : nullptr;
  if (!info) return false;
  info->call(*c, arg);
  return true;
}

// `hit ZONE`: the scoring steps of the preset's hit, in its order: the zone's tag and parent are
// stored, the score keeper scores the tag and fills the shot's label, the hit is marked and the
// level manager's status check runs. A paused level scores nothing, as with a real bullet.
VerbResult Hit(ScenarioDriver&, const ScenarioArgs& a) {
  if (a.size() != 1) return VerbResult::Usage("expected the path of a zone");
  ObjectHandle zone = scenario::FindScriptObject(a[0]);
  if (!zone.valid()) return VerbResult::Failed("hit: '" + a[0] + "' names no object");
  Component* preset = scenario::FindComponentByType("AP_BulletFollowPreset");
  if (!preset) return VerbResult::Failed("hit: no bullet-time preset in the scene");
  if (Component* controls = scenario::FindComponentByType("GameManager")) {
    const bool* paused = ScalarField<bool>(*controls, "gamePaused", FieldKind::kBool);
    if (paused && *paused) return VerbResult::Failed("hit: the level is paused");
  }
  auto* tag = ScalarField<std::string>(*preset, "newtarget", FieldKind::kString);
  auto* parent = ScalarField<ObjectHandle>(*preset, "parentobject", FieldKind::kObject);
  bool* hit = ScalarField<bool>(*preset, "hit", FieldKind::kBool);
  if (!tag || !parent || !hit) return VerbResult::Failed("hit: the preset has no shot state");
  *tag = zone->tag();
  *parent = zone->parent();
  Component* score = scenario::FindComponentByType("tagdetection");
  if (score) {
    CallOp(score, "CheckTag");
    CallOp(score, "ChooseScoreBoard");
  }
  *hit = true;
  CallOp(scenario::FindComponentByType("gameplaymanager"), "GameStatus");
  return VerbResult::Ok();
}

// `call PATH Class.op [ARG]`: the operation of the object's component, with an int, float or
// text argument when the operation takes one. No frame runs.
VerbResult Call(ScenarioDriver&, const ScenarioArgs& a) {
  if (a.size() != 2 && a.size() != 3) return VerbResult::Usage("expected PATH Class.op [ARG]");
  const size_t dot = a[1].find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == a[1].size())
    return VerbResult::Usage("expected Class.op, got '" + a[1] + "'");
  ObjectHandle o = scenario::FindScriptObject(a[0]);
  if (!o.valid()) return VerbResult::Failed("call: '" + a[0] + "' names no object");
  const std::string cls = a[1].substr(0, dot);
  const std::string opName = a[1].substr(dot + 1);
  Component* c = o->GetComponentByName(cls);
  if (!c) return VerbResult::Failed("call: '" + a[0] + "' has no " + cls);
  const OpInfo* op = c->type().FindOp(opName);
  if (!op) return VerbResult::Failed("call: " + cls + " has no operation '" + opName + "'");
  MessageArg arg;
  if (op->arg != OpArgKind::kNone && a.size() != 3)
    return VerbResult::Usage(cls + "." + opName + " takes an argument");
  if (op->arg == OpArgKind::kNone && a.size() == 3)
    return VerbResult::Usage(cls + "." + opName + " takes no argument");
  if (op->arg == OpArgKind::kInt) {
    int64_t v = 0;
    if (!ParseScenarioInt(a[2], v) || v < INT32_MIN || v > INT32_MAX)
      return VerbResult::Usage("expected a whole number, got '" + a[2] + "'");
    arg = static_cast<int>(v);
  } else if (op->arg == OpArgKind::kFloat) {
    double v = 0;
    if (!ParseScenarioDouble(a[2], v)) return VerbResult::Usage("expected a number");
    arg = static_cast<float>(v);
  } else if (op->arg == OpArgKind::kString) {
    arg = a[2];
  }
  op->call(*c, arg);
  return VerbResult::Ok();
}

}  // namespace

void AddLevelVerbs(ScenarioVerbs& v) {
  v.Add("hit", "hit ZONE", Hit);
  v.Add("call", "call PATH Class.op [ARG]", Call);
}

}  // namespace pf
