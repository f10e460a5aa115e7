// Scenario verbs of the simulated SDKs: scripting the ad network per unit, pressing the close
// button of the ad on screen, and reading what the game told the analytics SDK, the toast, the
// URL opener, the sound device and the social SDK (as `expect` subjects and the `events` dump).
#include <nlohmann/json.hpp>

#include "engine/World.h"
#include "engine/ads/AdsService.h"
#include "engine/audio/AudioService.h"
#include "engine/scenario/ScenarioDriver.h"
#include "engine/sim/AdNetworkSim.h"
#include "engine/sim/AnalyticsFile.h"
#include "platform/Analytics.h"
#include "platform/Clipboard.h"
#include "platform/Social.h"
#include "platform/Toast.h"
#include "platform/Url.h"

namespace pf {
namespace {

using nlohmann::json;

// Looks the device up anew at each call and gives null when it is not the simulated network, so
// callers have to test the result.
AdNetworkSim* Network() {
  return dynamic_cast<AdNetworkSim*>(&AdsService::Current().device());
}

// ads unit UNIT KEY VALUE [KEY VALUE ...] | ads defaults KEY VALUE ... | ads close
VerbResult Ads(ScenarioDriver& d, const ScenarioArgs& a) {
  if (a.size() == 0) return VerbResult::Usage("expected unit, defaults or close");
  AdNetworkSim* net = Network();
  if (!net) return VerbResult::Failed("ads: no simulated ad network is installed");
  if (a[0] == "close") {
    if (!net->onScreen()) return VerbResult::Failed("ads close: no ad is on screen");
    net->CloseOnScreen();
    d.Frames(1);
    return VerbResult::Ok();
  }
  // Index of the first KEY word: 2 after "unit UNIT", 1 after "defaults".
  size_t first = 0;
  AdUnitScript* script = nullptr;
  if (a[0] == "unit") {
    if (a.size() < 2) return VerbResult::Usage("expected a unit id");
    script = &net->Script(a[1]);
    first = 2;
  } else if (a[0] == "defaults") {
    script = &net->defaults();
    first = 1;
  } else {
    return VerbResult::Usage("expected unit, defaults or close, not '" + a[0] + "'");
  }
  // Refuses an empty list as well as a KEY without its VALUE: "ads unit U" has first 2 and size 2,
  // and "ads unit U KEY" leaves one word over.
  if (first >= a.size() || (a.size() - first) % 2 != 0)
    return VerbResult::Usage("expected KEY VALUE pairs");
  // The pairs are applied to a copy that is written back only after the last one succeeds, so an
  // error in a later pair leaves the script as it was. Pairs are applied from left to right.
  AdUnitScript changed = *script;
  for (size_t i = first; i + 1 < a.size(); i += 2) {
    std::string error;
    if (!ApplyAdScriptField(changed, a[i], a[i + 1], error)) return VerbResult::Usage(error);
  }
  *script = changed;
  return VerbResult::Ok();
}

// Gives an array of [name, value] pairs rather than an object, which keeps the order of the
// parameters and any repeated names. A number 3 and a text "x" become [["level",3.0],["mode","x"]]
// for parameters named level and mode.
json EventParams(const analytics::Event& e) {
  json params = json::array();
  for (const analytics::Param& p : e.params) {
    if (const double* v = std::get_if<double>(&p.value)) {
      params.push_back({p.name, *v});
    } else {
      // Whatever is not a double has to be a string here; std::get throws for another alternative.
      params.push_back({p.name, std::get<std::string>(p.value)});
    }
  }
  return params;
}

// Adapts a reader that fills a json value to an expect subject that hands back text. The words
// count includes the subject's name, so a reader registered with 2 may use a[1]. The reader is
// captured by value because the subject is used after this call has returned. A reader that stops
// early leaves the value null, and its result is passed on unchanged.
template <class F>
ScenarioVerbs::ExpectSubject Subject(std::string name, size_t words, F read) {
  return {std::move(name), words,
          [read](ScenarioDriver& d, const ScenarioArgs& a, std::string& out) {
            json actual;
            VerbResult r = read(d, a, actual);
            out = actual.dump();
            return r;
          }};
}

// null tells "nothing yet" apart from an empty string.
json LastOrNull(const std::vector<std::string>& v) {
  return v.empty() ? json(nullptr) : json(v.back());
}

void AddSubjects(ScenarioVerbs& v) {
  // The parameters of the newest event of that name, as [[name, value], ...]; null when none.
  v.AddExpectSubject(Subject("event", 2, [](ScenarioDriver&, const ScenarioArgs& a, json& out) {
    out = nullptr;
    // The loop goes on after a match, so the last one captured wins. An event without parameters
    // gives [], not null.
    for (const analytics::Event& e : analytics::Captured())
      if (e.name == a[1]) out = EventParams(e);
    return VerbResult::Ok();
  }));
  v.AddExpectSubject(Subject("events", 2, [](ScenarioDriver&, const ScenarioArgs& a, json& out) {
    int n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const analytics::Event& e : analytics::Captured()) n += e.name == a[1];
    out = n;
    return VerbResult::Ok();
  }));
  v.AddExpectSubject(Subject("toast", 1, [](ScenarioDriver&, const ScenarioArgs&, json& out) {
    const auto& t = toast::Captured();
    // Both branches are spelled as json because the conditional operator needs a common type.
    out = t.empty() ? json(nullptr) : json(t.back().text);
    return VerbResult::Ok();
  }));
  v.AddExpectSubject(Subject("toasts", 1, [](ScenarioDriver&, const ScenarioArgs&, json& out) {
    out = toast::Captured().size();
    return VerbResult::Ok();
  }));
  v.AddExpectSubject(Subject("clipboard", 1, [](ScenarioDriver&, const ScenarioArgs&, json& out) {
    out = clipboard::Text();
    return VerbResult::Ok();
  }));
  v.AddExpectSubject(Subject("url", 1, [](ScenarioDriver&, const ScenarioArgs&, json& out) {
    out = LastOrNull(url::Requests());
    return VerbResult::Ok();
  }));
  v.AddExpectSubject(Subject("urls", 1, [](ScenarioDriver&, const ScenarioArgs&, json& out) {
    out = url::Requests().size();
    return VerbResult::Ok();
  }));
  v.AddExpectSubject(Subject("sound", 1, [](ScenarioDriver&, const ScenarioArgs&, json& out) {
    const auto& clips = CurrentAudio().startedClips();
    out = clips.empty() ? json(nullptr) : json(clips.back());
    return VerbResult::Ok();
  }));
  v.AddExpectSubject(Subject("sounds", 2, [](ScenarioDriver&, const ScenarioArgs& a, json& out) {
    int n = 0;
    for (const std::string& c : CurrentAudio().startedClips()) n += c == a[1];
    out = n;
    return VerbResult::Ok();
  }));
  // The format of the ad on screen ("interstitial", "rewarded", "app-open") or "none".
  v.AddExpectSubject(Subject("ad", 1, [](ScenarioDriver&, const ScenarioArgs&, json& out) {
    // Asks the service's device through its general interface, so this works without the simulated
    // network, unlike "ads loads" below.
    auto shown = AdsService::Current().device().onScreen();
    out = shown ? ads::FormatName(shown->format) : "none";
    return VerbResult::Ok();
  }));
  // Three words: ads, loads and the unit id in a[2]. The list of loads belongs to AdNetworkSim,
  // hence the cast and its test.
  v.AddExpectSubject(Subject("ads", 3, [](ScenarioDriver&, const ScenarioArgs& a, json& out) {
    if (a[1] != "loads") return VerbResult::Usage("expected ads loads UNIT");
    AdNetworkSim* net = Network();
    if (!net) return VerbResult::Failed("expect: no simulated ad network is installed");
    int n = 0;
    for (const auto& l : net->loads()) n += l.unitId == a[2];
    out = n;
    return VerbResult::Ok();
  }));
  v.AddExpectSubject(Subject("social", 2, [](ScenarioDriver&, const ScenarioArgs& a, json& out) {
    if (a[1] != "activations") return VerbResult::Usage("expected social activations");
    out = social::reports().activations;
    return VerbResult::Ok();
  }));
}

// events: every captured analytics event, one JSON document.
VerbResult Events(ScenarioDriver& d, const ScenarioArgs& a) {
  if (a.size() != 0) return VerbResult::Usage("takes no words");
  // The document is joined from EventJson texts, so events have the same form here as in the
  // analytics file. A comma goes before each event but the first: two give {"events":[A,B]} and
  // none gives {"events":[]}.
  std::string line = "{\"events\":[";
  bool first = true;
  for (const analytics::Event& e : analytics::Captured()) {
    line += (first ? "" : ",") + analytics::EventJson(e);
    first = false;
  }
  d.out() << line << "]}\n";
  return VerbResult::Ok();
}

}  // namespace

// The verb ads and the expect subject ads are registered separately and read different words: the
// verb takes unit, defaults or close, the subject only loads.
void AddSimVerbs(ScenarioVerbs& v) {
  v.Add("ads", "ads unit UNIT KEY VALUE [KEY VALUE ...] | ads defaults KEY VALUE ... | ads close",
        Ads);
  v.Add("events", "events", Events);
  AddSubjects(v);
}

}  // namespace pf
