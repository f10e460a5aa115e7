// The ad network's settings file and the per-field scripting shared with the scenario verbs.
#include <nlohmann/json.hpp>

#include "engine/sim/AdNetworkSim.h"

namespace pf {
namespace {

using nlohmann::json;

// Writes out before checking the range, so a refused value such as -1 still lands in the field.
// Callers therefore work on a script they can throw away: ApplyAdScriptField on a copy,
// ParseAdNetworkSettings on a local result.
bool ReadNumber(const json& v, double& out) {
  if (!v.is_number()) return false;
  out = v.get<double>();
  return std::isfinite(out) && out >= 0 && out <= 1e6;
}

// Sets the one field the key names, or fills error and returns false. The "return error = ...,
// false" form uses the comma operator: the message is assigned first, then false is the value
// returned.
bool ApplyField(AdUnitScript& s, const std::string& key, const json& v, std::string& error) {
  auto wantBool = [&](bool& field) {
    if (!v.is_boolean()) return error = "\"" + key + "\" must be true or false", false;
    field = v.get<bool>();
    return true;
  };
  auto wantSeconds = [&](double& field) {
    if (!ReadNumber(v, field))
      return error = "\"" + key + "\" must be a number of seconds from 0 to 1000000", false;
    return true;
  };
  if (key == "fill") return wantBool(s.fill);
  if (key == "respond") return wantBool(s.respond);
  if (key == "failToOpen") return wantBool(s.failToOpen);
  if (key == "paid") return wantBool(s.paid);
  if (key == "watchToEnd") return wantBool(s.watchToEnd);
  if (key == "loadDelaySeconds") return wantSeconds(s.loadDelaySeconds);
  if (key == "showSeconds") return wantSeconds(s.showSeconds);
  if (key == "closeEarlySeconds") return wantSeconds(s.closeEarlySeconds);
  if (key == "paidMicros") {
    // A value written as 12000.0 is refused, since JSON keeps it as a floating-point number. An
    // unsigned value above the int64 range, such as 9223372036854775808, turns negative in the
    // conversion and is refused by the same test.
    if (!v.is_number_integer() || v.get<int64_t>() < 0)
      return error = "\"paidMicros\" must be a whole number of micros, 0 or more", false;
    s.paidMicros = v.get<int64_t>();
    return true;
  }
  if (key == "precision") {
    std::optional<ads::Precision> p;
    // The type is tested first because get<std::string>() throws on a value that is not a string;
    // a number here leaves p empty and gets the same message as a wrong name.
    if (v.is_string()) p = ads::PrecisionFromName(v.get<std::string>());
    if (!p)
      return error =
                 "\"precision\" must be \"Unknown\", \"Estimated\", \"PublisherProvided\" or "
                 "\"Precise\"",
             false;
    s.precision = *p;
    return true;
  }
  if (key == "currency" || key == "adapter") {
    if (!v.is_string() || v.get<std::string>().empty() || v.get<std::string>().size() > 64)
      return error = "\"" + key + "\" must be a text of 1 to 64 characters", false;
    (key == "currency" ? s.currency : s.adapter) = v.get<std::string>();
    return true;
  }
  error = "unknown key \"" + key + "\"";
  return false;
}

// Stops at the first bad field, with the fields before it already applied to s. Each level adds
// its place in front, giving for example "ads.json: defaults: unknown key "x"".
bool ApplyObject(AdUnitScript& s, const json& obj, const std::string& where, std::string& error) {
  if (!obj.is_object()) return error = where + ": must be an object", false;
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    std::string e;
    if (!ApplyField(s, it.key(), it.value(), e)) return error = where + ": " + e, false;
  }
  return true;
}

}  // namespace

bool IsPublishedTestUnit(std::string_view unitId) {
  return unitId == ads::kTestInterstitialUnit || unitId == ads::kTestRewardedUnit ||
         unitId == ads::kTestAppOpenUnit;
}

bool ApplyAdScriptField(AdUnitScript& script, const std::string& key, const std::string& valueJson,
                        std::string& error) {
  // Parsed without exceptions, so bad JSON comes back as a discarded value. Precise is not JSON
  // and becomes the text "Precise", while true and 5 parse as a boolean and a number; a text that
  // looks like a number needs its own quotes.
  json v = json::parse(valueJson, nullptr, false);
  if (v.is_discarded()) v = valueJson;  // a bare word is a text
  AdUnitScript copy = script;
  if (!ApplyField(copy, key, v, error)) return false;
  script = copy;
  return true;
}

bool ParseAdNetworkSettings(const std::string& text, const std::string& fileName,
                            AdNetworkSettings& out, std::string& error) {
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object())
    return error = fileName + ": not a JSON object", false;
  AdNetworkSettings result;
  // The units wait for a second pass because each starts as a copy of the finished defaults; this
  // pass only applies the defaults and refuses unknown keys.
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (it.key() == "defaults") {
      if (!ApplyObject(result.defaults, it.value(), fileName + ": defaults", error)) return false;
    } else if (it.key() != "units") {
      return error = fileName + ": unknown key \"" + it.key() + "\"", false;
    }
  }
  if (doc.contains("units")) {
    const json& units = doc["units"];
    if (!units.is_object()) return error = fileName + ": units: must be an object", false;
    for (auto it = units.begin(); it != units.end(); ++it) {
      if (it.key().empty()) return error = fileName + ": units: an empty unit id", false;
      // With defaults setting showSeconds to 3 and the unit setting only fill to false, the unit
      // ends with both. Fields named by neither keep the initial values of AdUnitScript.
      AdUnitScript s = result.defaults;
      if (!ApplyObject(s, it.value(), fileName + ": units: " + it.key(), error)) return false;
      result.units[it.key()] = s;
    }
  }
  // Reached only when everything was accepted, so a failed parse leaves the caller's settings as
  // they were.
  out = std::move(result);
  return true;
}

}  // namespace pf
