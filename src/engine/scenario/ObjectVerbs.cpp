// The engine's verbs that act on any scene: move, show or hide an object, wait for a check, call a
// component's operation by name as a button binding or an SDK callback would.
#include <cstdint>

#include "engine/scenario/ScenarioDriver.h"
#include "platform/GameObject.h"

namespace pf {

namespace {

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

// Shows or hides an object, as a scene's own code does (pictures made without the interface).
VerbResult Show(ScenarioDriver&, const ScenarioArgs& a) {
  if (a.size() != 2 || (a[1] != "on" && a[1] != "off"))
    return VerbResult::Usage("expected an object path and on or off");
  ObjectHandle o = scenario::FindScriptObject(a[0]);
  if (!o.valid()) return VerbResult::Failed("show: '" + a[0] + "' names no object");
  o->SetActive(a[1] == "on");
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

void AddObjectVerbs(ScenarioVerbs& v) {
  v.Add("nudge", "nudge PATH DX DY DZ", Nudge);
  v.Add("show", "show PATH on|off", Show);
  v.Add("within", "within N expect WHAT [OP] VALUE", Within);
  v.Add("call", "call PATH Class.op [ARG]", Call);
}

}  // namespace pf
