// The expect verb: `expect <what> [<op>] <value>`; without an op the check is ==.
#include <algorithm>
#include <cmath>

#include "engine/InputLimits.h"
#include "engine/World.h"
#include "engine/scenario/ScenarioDriver.h"
#include "engine/scenario/StateJson.h"
#include "platform/Log.h"
#include "platform/UI.h"

namespace pf {

namespace {

using nlohmann::json;

// Deeper than any value a check compares with.
constexpr size_t kMaxExpectedNesting = 64;

const char* const kOps[] = {"==", "!=", "<", "<=", ">", ">=", "contains", "!contains"};

bool IsOp(const std::string& w) {
  return std::find(std::begin(kOps), std::end(kOps), w) != std::end(kOps);
}

bool NearlyEqual(const json& a, const json& b) {
  if (a.is_number() && b.is_number()) {
    double x = a.get<double>(), y = b.get<double>();
    // An infinite value would widen the tolerance to infinity and equal anything.
    if (!std::isfinite(x) || !std::isfinite(y)) return x == y;
    // Fields are floats: compare at float precision.
    return std::fabs(x - y) <= 1e-5 * std::max({1.0, std::fabs(x), std::fabs(y)});
  }
  if (a.is_array() && b.is_array()) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (!NearlyEqual(a[i], b[i])) return false;
    return true;
  }
  return a == b;
}

std::string AsText(const json& j) {
  return j.is_string() ? j.get<std::string>() : scenario::Dump(j);
}

// Whether `actual op expected` holds; a message when the op does not apply to the values.
bool Compare(const json& actual, const std::string& op, const json& expected, std::string& error) {
  if (op == "==") return NearlyEqual(actual, expected);
  if (op == "!=") return !NearlyEqual(actual, expected);
  if (op == "contains" || op == "!contains") {
    bool has = AsText(actual).find(AsText(expected)) != std::string::npos;
    return op == "contains" ? has : !has;
  }
  if (!actual.is_number() || !expected.is_number()) {
    error = op + " compares numbers";
    return false;
  }
  double x = actual.get<double>(), y = expected.get<double>();
  if (op == "<") return x < y;
  if (op == "<=") return x <= y;
  if (op == ">") return x > y;
  return x >= y;
}

// How many words name what is checked, or 0 when the subject is unknown.
size_t SubjectWords(const ScenarioVerbs& verbs, const ScenarioArgs& a) {
  const std::string& s = a[0];
  if (s == "scene" || s == "log" || s == "timescale") return 1;
  if (s == "active" || s == "exists" || s == "covered") return 2;
  if (s == "pref" || s == "field" || s == "enabled") return 3;
  if (const auto* extra = verbs.FindExpectSubject(s)) return extra->words;
  return 0;
}

bool IsOk(const VerbResult& r) {
  return r.kind == VerbResult::Kind::kOk;
}

// The words after the subject: the op and the value it compares with.
struct Check {
  std::string op = "==";
  std::string valueText;  // as written, for messages
  json expected;
};

VerbResult ReadCheck(const ScenarioVerbs& verbs, const ScenarioArgs& a, Check& c) {
  if (a.size() == 0) return VerbResult::Usage("expected what to check");
  size_t n = SubjectWords(verbs, a);
  if (n == 0) return VerbResult::Usage("cannot check '" + a[0] + "'");
  if (a.size() <= n) return VerbResult::Usage("expected a value to compare with");
  size_t valueAt = n;
  if (IsOp(a[n])) {
    c.op = a[n];
    valueAt = n + 1;
    if (a.size() <= valueAt) return VerbResult::Usage("expected a value after " + c.op);
  }
  c.valueText = a.Rest(valueAt);
  // A value that is not JSON is taken as text, so a bare word needs no quotes.
  c.expected = json::parse(c.valueText, nullptr, false);
  if (c.expected.is_discarded()) c.expected = c.valueText;
  // Comparing and printing recurse once per level.
  if (JsonNestedDeeperThan(c.expected, kMaxExpectedNesting))
    return VerbResult::Usage("the value is nested more than " +
                             std::to_string(kMaxExpectedNesting) + " levels deep");
  return VerbResult::Ok();
}

VerbResult Pass(ScenarioDriver& d) {
  ++d.stats().expectsPassed;
  return VerbResult::Ok();
}

// The log is not one value but every captured line, so it is searched instead of compared.
VerbResult ExpectLog(ScenarioDriver& d, const Check& c) {
  if (c.op != "contains" && c.op != "!contains")
    return VerbResult::Usage("the log is checked with contains or !contains");
  std::string text = AsText(c.expected);
  bool found = std::any_of(log::Captured().begin(), log::Captured().end(), [&](const LogLine& l) {
    return l.text.find(text) != std::string::npos;
  });
  if (found == (c.op == "contains")) return Pass(d);
  return VerbResult::Failed("expect failed: log " + c.op + " " + c.valueText +
                            (found ? " (it does)" : " (no such line)"));
}

VerbResult ReadPref(Preferences& p, const ScenarioArgs& a, json& actual) {
  const std::string& key = a[2];
  if (a[1] == "int") {
    actual = p.GetInt(key);
  } else if (a[1] == "float") {
    actual = p.GetFloat(key);
  } else if (a[1] == "string") {
    actual = p.GetString(key);
  } else if (a[1] == "exists") {
    actual = p.HasKey(key);
  } else {
    return VerbResult::Usage("expected pref int|float|string|exists KEY");
  }
  return VerbResult::Ok();
}

VerbResult ReadField(const GameObject& o, const ScenarioArgs& a, json& actual) {
  size_t dot = a[2].find('.');
  if (dot == std::string::npos) return VerbResult::Usage("expected Class.field");
  std::string cls = a[2].substr(0, dot), field = a[2].substr(dot + 1);
  Component* c = o.GetComponentByName(cls);
  if (!c) return VerbResult::Failed("expect: '" + a[1] + "' has no component " + cls);
  const FieldInfo* f = c->type().FindField(field);
  if (!f) return VerbResult::Failed("expect: " + cls + " has no field '" + field + "'");
  actual = scenario::FieldJson(*f, *c);
  return VerbResult::Ok();
}

// The path of the element a press at the object's centre meets instead of the object (or one of
// its children), or "" when the press reaches it: what a player's tap would hit.
std::string CoveredBy(const GameObject& o) {
  const ObjectHandle hit = ui::ElementAt(ui::ScreenRect(o.handle()).center());
  for (const GameObject* g = hit.get(); g; g = g->parent().get())
    if (g == &o) return "";
  return hit.valid() ? hit->Path() : "";
}

// exists, active, covered, enabled and field: the subjects that name an object.
VerbResult ReadObjectValue(const ScenarioArgs& a, json& actual) {
  GameObject* o = scenario::FindScriptObject(a[1]).get();
  bool exists = o && !o->destroyed();
  if (a[0] == "exists") {
    actual = exists;
    return VerbResult::Ok();
  }
  if (!exists) return VerbResult::Failed("expect: '" + a[1] + "' names no object");
  if (a[0] == "active") {
    actual = o->activeInHierarchy();
    return VerbResult::Ok();
  }
  if (a[0] == "covered") {
    actual = CoveredBy(*o);
    return VerbResult::Ok();
  }
  if (a[0] == "enabled") {
    const Component* c = o->GetComponentByName(a[2]);
    if (!c) return VerbResult::Failed("expect: '" + a[1] + "' has no component " + a[2]);
    actual = c->enabled();
    return VerbResult::Ok();
  }
  return ReadField(*o, a, actual);
}

VerbResult ReadActual(World& w, const ScenarioArgs& a, const json& expected, json& actual) {
  const std::string& s = a[0];
  if (s == "scene") {
    // A number asks for the build index, a name for the scene's name.
    actual = expected.is_number() ? json(w.activeSceneIndex()) : json(w.activeSceneName());
    return VerbResult::Ok();
  }
  if (s == "timescale") {
    actual = w.clock().timeScale();
    return VerbResult::Ok();
  }
  if (s == "pref") return ReadPref(w.prefs(), a, actual);
  return ReadObjectValue(a, actual);
}

VerbResult Expect(ScenarioDriver& d, const ScenarioArgs& a) {
  Check c;
  if (VerbResult r = ReadCheck(d.verbs(), a, c); !IsOk(r)) return r;
  if (a[0] == "log") return ExpectLog(d, c);
  json actual;
  if (const auto* extra = d.verbs().FindExpectSubject(a[0])) {
    // Another area's subject (simulated SDKs): it reads the value as JSON text.
    std::string actualJson;
    if (VerbResult r = extra->read(d, a, actualJson); !IsOk(r)) return r;
    actual = json::parse(actualJson, nullptr, false);
  } else if (VerbResult r = ReadActual(d.world(), a, c.expected, actual); !IsOk(r)) {
    return r;
  }
  std::string error;
  bool ok = Compare(actual, c.op, c.expected, error);
  if (!error.empty()) return VerbResult::Usage(error);
  if (ok) return Pass(d);
  return VerbResult::Failed("expect failed: " + a.Rest(0) + " (actual: " + scenario::Dump(actual) +
                            ")");
}

}  // namespace

void AddExpectVerbs(ScenarioVerbs& v) {
  v.Add("expect",
        "expect <scene|timescale|log|active PATH|exists PATH|covered PATH|pref TYPE KEY|"
        "field PATH Class.field|"
        "enabled PATH Class|event NAME|events NAME|toast|toasts|clipboard|url|urls|sound|sounds "
        "CLIP|ad|"
        "ads loads UNIT|social activations> [op] VALUE",
        Expect);
}

}  // namespace pf
