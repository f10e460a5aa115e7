/*
 * Turns a settings text into a consent script and answers the update, load and show steps from it.
 * The parser hands over its result only when the whole text is valid. Each step reads the current
 * script, so a change made through settings() shows at the next step. Consent itself is not
 * remembered here: the caller passes it to Update as obtained.
 */
#include "engine/sim/ConsentSim.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

namespace pf {

namespace {

using nlohmann::json;

// The size test must come first, because this form of std::equal reads as many characters of b as
// a has. The casts keep negative values away from toupper, for which they are undefined.
bool SameId(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) ==
                  std::toupper(static_cast<unsigned char>(y));
         });
}

// An empty text is still a failure; only nullopt means that the step succeeds.
std::optional<consent::FormError> Failure(const std::optional<std::string>& text, int code) {
  if (!text) return std::nullopt;
  return consent::FormError{code, *text};
}

}  // namespace

// Fields left out keep their defaults, so {} is valid. On failure out is unchanged.
bool ParseConsentSettings(const std::string& text, const std::string& source, ConsentSettings& out,
                          std::string& error) {
  // With exceptions turned off, malformed text gives a discarded value.
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return error = source + ": not a JSON object", false;
  ConsentSettings s;
  for (auto& [key, v] : doc.items()) {
    const std::string where = source + ": \"" + key + "\"";
    if (key == "geography") {
      const std::string g = v.is_string() ? v.get<std::string>() : "";
      if (g != "EEA" && g != "NotEEA")
        return error = where + " must be \"EEA\" or \"NotEEA\"", false;
      s.inEea = g == "EEA";
    } else if (key == "formAvailable") {
      if (!v.is_boolean()) return error = where + " must be true or false", false;
      s.formAvailable = v.get<bool>();
    } else if (key == "errors") {
      if (!v.is_object()) return error = where + " must be an object of error texts", false;
      for (auto& [step, e] : v.items()) {
        std::optional<std::string>* slot = step == "update" ? &s.updateError
                                           : step == "load" ? &s.loadError
                                           : step == "show" ? &s.showError
                                                            : nullptr;
        if (!slot)
          return error = where + ": unknown step \"" + step + "\" (update, load, show)", false;
        if (!e.is_string() && !e.is_null())
          return error = where + "." + step + " must be an error text or null", false;
        // null leaves the slot empty, so that step does not fail.
        if (e.is_string()) *slot = e.get<std::string>();
      }
    } else {
      return error = source + ": unknown field \"" + key + "\"", false;
    }
  }
  out = std::move(s);
  return true;
}

ConsentDevice::UpdateAnswer ConsentSim::Update(const consent::RequestParameters& parameters,
                                               const std::string& deviceId, bool obtained) {
  UpdateAnswer a;
  a.error = Failure(s_.updateError, 2);
  if (a.error) return a;
  bool inEea = s_.inEea;
  // The override needs all three: debug settings, a geography other than kDisabled, and this
  // device among the listed ids. An empty list therefore changes nothing.
  if (const auto& debug = parameters.debugSettings;
      debug && debug->geography != consent::DebugGeography::kDisabled &&
      std::any_of(debug->testDeviceIds.begin(), debug->testDeviceIds.end(),
                  [&](const std::string& id) { return SameId(id, deviceId); }))
    inEea = debug->geography == consent::DebugGeography::kEea;
  // Outside the area obtained is ignored and formAvailable keeps its initial value.
  if (!inEea) {
    a.status = consent::ConsentStatus::NotRequired;
    return a;
  }
  a.status = obtained ? consent::ConsentStatus::Obtained : consent::ConsentStatus::Required;
  a.formAvailable = s_.formAvailable;
  return a;
}

std::optional<consent::FormError> ConsentSim::LoadForm() {
  return Failure(s_.loadError, 4);
}

std::optional<consent::FormError> ConsentSim::ShowForm() {
  return Failure(s_.showError, 5);
}

}  // namespace pf
