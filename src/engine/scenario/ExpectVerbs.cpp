// The expect verb: `expect <what> [<op>] <value>`; without an op the check is ==.
#include <algorithm>
#include <cmath>

#include "engine/World.h"
#include "engine/scenario/ScenarioDriver.h"
#include "engine/scenario/StateJson.h"
#include "platform/Log.h"

namespace pf {

namespace {

using nlohmann::json;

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
  return j.is_string() ? j.get<std::string>() : j.dump();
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
size_t SubjectWords(const ScenarioArgs& a) {
  const std::string& s = a[0];
  if (s == "scene" || s == "log" || s == "timescale") return 1;
  if (s == "active" || s == "exists") return 2;
  if (s == "pref" || s == "field") return 3;
  return 0;
}

VerbResult Expect(ScenarioDriver& d, const ScenarioArgs& a) {
  if (a.size() == 0) return VerbResult::Usage("expected what to check");
  size_t n = SubjectWords(a);
  if (n == 0) return VerbResult::Usage("cannot check '" + a[0] + "'");
  if (a.size() <= n) return VerbResult::Usage("expected a value to compare with");
  std::string op = "==";
  size_t valueAt = n;
  if (IsOp(a[n])) {
    op = a[n];
    valueAt = n + 1;
    if (a.size() <= valueAt) return VerbResult::Usage("expected a value after " + op);
  }
  const std::string valueText = a.Rest(valueAt);
  json expected = json::parse(valueText, nullptr, false);
  if (expected.is_discarded()) expected = valueText;

  World& w = d.world();
  json actual;
  const std::string& s = a[0];
  if (s == "scene") {
    actual = expected.is_number() ? json(w.activeSceneIndex()) : json(w.activeSceneName());
  } else if (s == "timescale") {
    actual = w.clock().timeScale();
  } else if (s == "log") {
    if (op != "contains" && op != "!contains")
      return VerbResult::Usage("the log is checked with contains or !contains");
    std::string text = AsText(expected);
    bool found = std::any_of(log::Captured().begin(), log::Captured().end(), [&](const LogLine& l) {
      return l.text.find(text) != std::string::npos;
    });
    if (found == (op == "contains")) {
      ++d.stats().expectsPassed;
      return VerbResult::Ok();
    }
    return VerbResult::Failed("expect failed: log " + op + " " + valueText +
                              (found ? " (it does)" : " (no such line)"));
  } else if (s == "pref") {
    Preferences& p = w.prefs();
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
  } else {
    GameObject* o = scenario::FindScriptObject(a[1]).get();
    bool exists = o && !o->destroyed();
    if (s == "exists") {
      actual = exists;
    } else if (!exists) {
      return VerbResult::Failed("expect: '" + a[1] + "' names no object");
    } else if (s == "active") {
      actual = o->activeInHierarchy();
    } else {
      size_t dot = a[2].find('.');
      if (dot == std::string::npos) return VerbResult::Usage("expected Class.field");
      std::string cls = a[2].substr(0, dot), field = a[2].substr(dot + 1);
      Component* c = o->GetComponentByName(cls);
      if (!c) return VerbResult::Failed("expect: '" + a[1] + "' has no component " + cls);
      const FieldInfo* f = c->type().FindField(field);
      if (!f) return VerbResult::Failed("expect: " + cls + " has no field '" + field + "'");
      actual = scenario::FieldJson(*f, *c);
    }
  }
  std::string error;
  bool ok = Compare(actual, op, expected, error);
  if (!error.empty()) return VerbResult::Usage(error);
  if (ok) {
    ++d.stats().expectsPassed;
    return VerbResult::Ok();
  }
  return VerbResult::Failed("expect failed: " + a.Rest(0) + " (actual: " + actual.dump() + ")");
}

}  // namespace

void AddExpectVerbs(ScenarioVerbs& v) {
  v.Add("expect",
        "expect <scene|timescale|log|active PATH|exists PATH|pref TYPE KEY|field PATH Class.field> "
        "[op] VALUE",
        Expect);
}

}  // namespace pf
