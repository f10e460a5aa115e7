// Scenario verbs of the consent server, the permission requests and the splash screen: the
// player's geography, whether a form is available, the error of each step, the player dismissing
// the form on screen; the answer of coming permission requests and the player answering the one
// on screen; the length of the splash screen. Their `expect` subjects read what the game asked.
#include <nlohmann/json.hpp>

#include "engine/consent/ConsentService.h"
#include "engine/scenario/ScenarioDriver.h"
#include "engine/sim/ConsentSim.h"
#include "engine/system/PermissionService.h"

namespace pf {
namespace {

// dismiss is handled first because it acts on the service and works with any device. The other
// actions edit the simulated server's settings and need the cast below to succeed.
VerbResult Consent(ScenarioDriver& d, const ScenarioArgs& a) {
  if (a.size() == 0) return VerbResult::Usage("expected a consent action");
  ConsentService& service = ConsentService::Current();
  if (a[0] == "dismiss") {
    if (a.size() != 1) return VerbResult::Usage("expected no more words");
    if (!service.DismissForm()) return VerbResult::Failed("consent dismiss: no form is on screen");
    // A frame is run only after an accepted dismissal; geography, form and error change the script
    // without running one.
    d.Frames(1);
    return VerbResult::Ok();
  }
  // The cast gives null when another kind of device is installed. Even a misspelled action then
  // gets this message, since the words are examined further down.
  auto* sim = dynamic_cast<ConsentSim*>(&service.device());
  if (!sim) return VerbResult::Failed("consent: no simulated consent server is installed");
  // A reference to the device's own settings, so the assignments below take effect at its next
  // Update, LoadForm or ShowForm.
  ConsentSettings& s = sim->settings();
  if (a[0] == "geography") {
    if (a.size() != 2 || (a[1] != "EEA" && a[1] != "NotEEA"))
      return VerbResult::Usage("expected EEA or NotEEA");
    s.inEea = a[1] == "EEA";
  } else if (a[0] == "form") {
    if (a.size() != 2 || (a[1] != "available" && a[1] != "unavailable"))
      return VerbResult::Usage("expected available or unavailable");
    s.formAvailable = a[1] == "available";
  } else if (a[0] == "error") {
    if (a.size() != 3) return VerbResult::Usage("expected STEP TEXT or STEP none");
    // Picks the member to change: "consent error load Timeout" makes LoadForm fail with the text
    // Timeout, and "consent error load none" clears it. The word none can therefore not serve as
    // an error text.
    std::optional<std::string>* slot = a[1] == "update" ? &s.updateError
                                       : a[1] == "load" ? &s.loadError
                                       : a[1] == "show" ? &s.showError
                                                        : nullptr;
    if (!slot) return VerbResult::Usage("unknown step '" + a[1] + "' (update, load, show)");
    *slot = a[2] == "none" ? std::nullopt : std::optional<std::string>(a[2]);
  } else {
    return VerbResult::Usage("unknown consent action '" + a[0] + "'");
  }
  return VerbResult::Ok();
}

// All three actions take exactly one answer word, so it is parsed before the action is looked at.
// With both words wrong, the message is about the answer.
VerbResult Permission(ScenarioDriver& d, const ScenarioArgs& a) {
  if (a.size() != 2) return VerbResult::Usage("expected answer|default|press ANSWER");
  auto answer = PermissionAnswerFromName(a[1]);
  if (!answer)
    return VerbResult::Usage("unknown answer '" + a[1] + "' (granted, denied, never, ask)");
  PermissionService& service = PermissionService::Current();
  if (a[0] == "answer") {
    service.QueueAnswer(*answer);
  } else if (a[0] == "default") {
    service.SetDefaultAnswer(*answer);
  } else if (a[0] == "press") {
    // ask can be scripted with answer and default, but a press has to decide the request.
    if (*answer == PermissionAnswer::kAsk)
      return VerbResult::Usage("the player answers granted, denied or never");
    if (!service.Answer(*answer))
      return VerbResult::Failed("permission press: no permission request is on screen");
    d.Frames(1);
  } else {
    return VerbResult::Usage("unknown permission action '" + a[0] + "'");
  }
  return VerbResult::Ok();
}

// frames stays or becomes -1 for every kind of bad input, so the single range test below reports
// them all.
VerbResult Splash(ScenarioDriver&, const ScenarioArgs& a) {
  int frames = -1;
  if (a.size() == 2 && a[0] == "frames") {
    try {
      size_t used = 0;
      frames = std::stoi(a[1], &used);
      // stoi stops at the first character that is not a digit: "12x" gives 12 with used 2 against
      // a size of 3, and is refused. Text without a number, or one too large for int, throws
      // instead.
      if (used != a[1].size()) frames = -1;
    } catch (const std::exception&) {
      frames = -1;
    }
  }
  if (frames < 0 || frames > 100000) return VerbResult::Usage("expected frames N (0 to 100000)");
  SplashService::Current().SetFrames(frames);
  return VerbResult::Ok();
}

// The value is handed back as JSON text, so strings come out in quotes and the update count as a
// bare number.
VerbResult ReadConsent(ScenarioDriver&, const ScenarioArgs& a, std::string& out) {
  const ConsentService& s = ConsentService::Current();
  nlohmann::json v;
  if (a[1] == "status") {
    v = consent::ConsentStatusName(s.status());
  } else if (a[1] == "form") {
    v = s.formOnScreen() ? "shown" : "none";
  } else if (a[1] == "updates") {
    v = s.updates();
  } else if (a[1] == "debug") {
    const auto& p = s.lastParameters();
    // Reads "none" both when there are no last parameters and when they carry no debug settings.
    v = p && p->debugSettings ? consent::DebugGeographyName(p->debugSettings->geography) : "none";
  } else {
    return VerbResult::Usage("expected consent status|form|updates|debug");
  }
  out = v.dump();
  return VerbResult::Ok();
}

VerbResult ReadPermission(ScenarioDriver&, const ScenarioArgs& a, std::string& out) {
  const PermissionService& s = PermissionService::Current();
  if (a[1] == "requests") {
    out = std::to_string(s.requests());
  } else if (a[1] == "pending") {
    // Goes through json to get quotes and escapes; the request count above is valid JSON as it is.
    out = nlohmann::json(s.pending().value_or("none")).dump();
  } else {
    return VerbResult::Usage("expected permission requests|pending");
  }
  return VerbResult::Ok();
}

}  // namespace

void AddConsentVerbs(ScenarioVerbs& v) {
  v.Add("consent",
        "consent geography EEA|NotEEA | consent form available|unavailable | consent error "
        "update|load|show TEXT|none | consent dismiss",
        Consent);
  v.Add("permission", "permission answer|default|press granted|denied|never|ask", Permission);
  v.Add("splash", "splash frames N", Splash);
  // The 2 counts the subject's own name: a[0] is "consent" and a[1] the word after it, which the
  // reader uses without a size test.
  v.AddExpectSubject({"consent", 2, ReadConsent});
  v.AddExpectSubject({"permission", 2, ReadPermission});
  v.AddExpectSubject({"splash", 2, [](ScenarioDriver&, const ScenarioArgs& a, std::string& out) {
                        if (a[1] != "drawn") return VerbResult::Usage("expected splash drawn");
                        out = std::to_string(SplashService::Current().drawn());
                        return VerbResult::Ok();
                      }});
}

}  // namespace pf
