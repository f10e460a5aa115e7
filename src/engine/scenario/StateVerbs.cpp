// Verbs that set or show state: pref, device, dump.
#include <ostream>

#include "engine/World.h"
#include "engine/scenario/ScenarioDriver.h"
#include "engine/scenario/StateJson.h"
#include "platform/Log.h"

namespace pf {

namespace {

using nlohmann::json;

// The words are `set`, type, key and value, so a text with spaces must be quoted to count as one:
// `pref set string name "a b"`.
VerbResult PrefSet(ScenarioDriver& d, const ScenarioArgs& a) {
  if (a.size() != 4) return VerbResult::Usage("expected a type, a key and a value");
  Preferences& p = d.world().prefs();
  if (a[1] == "int") {
    int64_t v = 0;
    // The range is tested on the 64-bit value, before the cast: 3000000000 parses well but would
    // not survive in 32 bits.
    if (!ParseScenarioInt(a[3], v) || v < INT32_MIN || v > INT32_MAX)
      return VerbResult::Usage("'" + a[3] + "' is not a 32-bit whole number");
    p.SetInt(a[2], static_cast<int32_t>(v));
  } else if (a[1] == "float") {
    double v = 0;
    if (!ParseScenarioDouble(a[3], v)) return VerbResult::Usage("'" + a[3] + "' is not a number");
    p.SetFloat(a[2], static_cast<float>(v));
  } else if (a[1] == "string") {
    p.SetString(a[2], a[3]);
  } else {
    return VerbResult::Usage("expected int, float or string, not '" + a[1] + "'");
  }
  return VerbResult::Ok();
}

// `set` is handed on first because it takes four words; `delete` and `get` share the two-word
// check that follows.
VerbResult Pref(ScenarioDriver& d, const ScenarioArgs& a) {
  if (a.size() == 0) return VerbResult::Usage("expected set, delete or get");
  if (a[0] == "set") return PrefSet(d, a);
  if (a.size() != 2) return VerbResult::Usage("expected a key");
  Preferences& p = d.world().prefs();
  if (a[0] == "delete") {
    p.DeleteKey(a[1]);
    return VerbResult::Ok();
  }
  if (a[0] != "get") return VerbResult::Usage("expected set, delete or get, not '" + a[0] + "'");
  // The nulls stay when the key does not exist, and the verb still succeeds, so a script can show
  // that a preference is absent.
  json j = {{"key", a[1]}, {"type", nullptr}, {"value", nullptr}};
  for (const PrefEntry& e : p.Entries())
    if (e.key == a[1]) {
      j["type"] = scenario::PrefTypeName(e.value);
      j["value"] = scenario::PrefJson(e.value);
    }
  // The qualified name is needed: plain Dump in this file is the verb's handler.
  d.out() << scenario::Dump(json{{"pref", j}}) << "\n";
  return VerbResult::Ok();
}

// Writes straight into the world's device facts. Each branch checks its words before it assigns,
// so a refused line leaves the facts as they were.
VerbResult DeviceVerb(ScenarioDriver& d, const ScenarioArgs& a) {
  DeviceFacts& f = d.world().device();
  // Reads word i as a whole number from lo to hi, both included. A missing word fails like a bad
  // one, and out is written just on success.
  auto whole = [&](size_t i, int64_t lo, int64_t hi, int& out) {
    int64_t v = 0;
    if (a.size() <= i || !ParseScenarioInt(a[i], v) || v < lo || v > hi) return false;
    out = static_cast<int>(v);
    return true;
  };
  // With no words at all, the empty text matches no branch and ends in the usage message.
  const std::string what = a.size() ? a[0] : "";
  if (what == "screen") {
    // Both sizes are read into locals first: `device screen 800 x` must not change the width and
    // then fail on the height.
    int w = 0, h = 0;
    if (a.size() != 3 || !whole(1, 1, 100000, w) || !whole(2, 1, 100000, h))
      return VerbResult::Usage("expected a width and a height in pixels");
    f.screenWidth = w;
    f.screenHeight = h;
  } else if (what == "dpi") {
    double dpi = 0;
    if (a.size() != 2 || !ParseScenarioDouble(a[1], dpi) || dpi <= 0)
      return VerbResult::Usage("expected dots per inch");
    f.dpi = static_cast<float>(dpi);
  } else if (what == "memory") {
    // Needs no local, since `whole` assigns the fact as its last step, after the checks.
    if (a.size() != 2 || !whole(1, 0, 10'000'000, f.systemMemoryMB))
      return VerbResult::Usage("expected megabytes");
  } else if (what == "model" || what == "os") {
    if (a.size() < 2) return VerbResult::Usage("expected a text");
    // Unquoted words are joined by single spaces, so a run of spaces shrinks to one; quoting the
    // text keeps it exact.
    std::string text = a[1];
    for (size_t i = 2; i < a.size(); ++i) text += " " + a[i];
    (what == "model" ? f.deviceModel : f.operatingSystem) = text;
  } else if (what == "reach") {
    if (a.size() != 2) return VerbResult::Usage("expected none, carrier or lan");
    if (a[1] == "none") {
      f.reachability = NetworkReachability::kNotReachable;
    } else if (a[1] == "carrier") {
      f.reachability = NetworkReachability::kViaCarrier;
    } else if (a[1] == "lan") {
      f.reachability = NetworkReachability::kViaLocalArea;
    } else {
      return VerbResult::Usage("expected none, carrier or lan, not '" + a[1] + "'");
    }
  } else {
    return VerbResult::Usage("expected screen, dpi, memory, model, os or reach");
  }
  return VerbResult::Ok();
}

// Each branch builds one object whose single key names what was dumped, and the last lines write
// it as one line of output. The word count is part of each condition, so `dump log extra` gets the
// usage message instead of a dump.
VerbResult Dump(ScenarioDriver& d, const ScenarioArgs& a) {
  const std::string what = a.size() ? a[0] : "";
  json out;
  if (what == "prefs" && a.size() == 1) {
    json prefs = json::object();
    for (const PrefEntry& e : d.world().prefs().Entries())
      prefs[e.key] = scenario::PrefJson(e.value);
    out = {{"prefs", prefs}};
  } else if (what == "log" && a.size() == 1) {
    const std::vector<LogLine>& lines = log::Captured();
    // A reference to the driver's own cursor, so the loop below moves it for the next dump too.
    // With 5 lines captured, the first `dump log` shows 0 to 4 and leaves 5; after two more lines,
    // the next shows just 5 and 6.
    size_t& cursor = d.logCursor();
    if (cursor > lines.size()) cursor = 0;  // the capture was cleared or trimmed
    json list = json::array();
    // Two levels are told apart: a line that is not an error is shown as info.
    for (; cursor < lines.size(); ++cursor)
      list.push_back({{"level", lines[cursor].level == LogLevel::kError ? "error" : "info"},
                      {"text", lines[cursor].text}});
    out = {{"log", list}};
  } else if (what == "object" && a.size() == 2) {
    // Inactive objects can be dumped as well, since the lookup falls back to them.
    GameObject* o = scenario::FindScriptObject(a[1]).get();
    if (!o) return VerbResult::Failed("dump: '" + a[1] + "' names no object");
    out = {{"object", scenario::ObjectJson(*o)}};
  } else if (what == "scene" && a.size() == 1) {
    World& w = d.world();
    json roots = json::array();
    // Leaves out dead handles, destroyed roots and the template holder, so the list shows the live
    // scene. Inactive roots stay in, marked by their `active` value.
    for (ObjectHandle h : w.Roots())
      if (GameObject* o = h.get(); o && !o->destroyed() && o->name() != "[templates]")
        roots.push_back(scenario::TreeJson(*o));
    out = {{"scene",
            {{"index", w.activeSceneIndex()}, {"name", w.activeSceneName()}, {"objects", roots}}}};
  } else {
    return VerbResult::Usage("expected prefs, log, scene or object PATH");
  }
  d.out() << scenario::Dump(out) << "\n";
  return VerbResult::Ok();
}

}  // namespace

// RunLine prints these usage texts after a bad argument, so they must change together with what
// the handlers accept.
void AddStateVerbs(ScenarioVerbs& v) {
  v.Add("pref", "pref set int|float|string KEY VALUE | pref delete KEY | pref get KEY", Pref);
  v.Add("device",
        "device screen W H | dpi D | memory MB | model TEXT | os TEXT | reach none|carrier|lan",
        DeviceVerb);
  v.Add("dump", "dump prefs|log|scene|object PATH", Dump);
}

}  // namespace pf
