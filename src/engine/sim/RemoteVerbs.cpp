// Scenario verbs of the simulated remote-configuration server: its values, the outcome of the
// next fetches, the dependency check, the messaging events, and waiting for the check to answer;
// `expect remote fetches` and `expect remote-value KEY` read what the game was given.
#include <nlohmann/json.hpp>

#include "engine/remote/RemoteConfigService.h"
#include "engine/scenario/ScenarioDriver.h"
#include "engine/sim/RemoteConfigSim.h"

namespace pf {
namespace {

RemoteConfigSim* Server() {
  return dynamic_cast<RemoteConfigSim*>(&RemoteConfigService::Current().device());
}

std::vector<std::string> From(const ScenarioArgs& a, size_t first) {
  return std::vector<std::string>(a.words.begin() + static_cast<long>(first), a.words.end());
}

VerbResult Remote(ScenarioDriver& d, const ScenarioArgs& a) {
  if (a.size() == 0) return VerbResult::Usage("expected a remote action");
  RemoteConfigService& service = RemoteConfigService::Current();
  RemoteConfigSim* sim = Server();
  const std::string& what = a[0];
  if (what == "wait") {
    service.Shutdown();  // every dependency check has answered
    d.Frames(1);
    return VerbResult::Ok();
  }
  if (what == "token" || what == "message") {
    if (a.size() != 2) return VerbResult::Usage("expected one word");
    if (what == "token") {
      service.RaiseToken(a[1]);
    } else {
      service.RaiseMessage({a[1], ""});
    }
    return VerbResult::Ok();
  }
  if (!sim)
    return VerbResult::Failed("remote: no simulated remote-configuration server is installed");
  if (what == "value") {
    if (a.size() != 3) return VerbResult::Usage("expected KEY VALUE");
    sim->SetValue(a[1], a[2]);
  } else if (what == "remove") {
    if (a.size() != 2) return VerbResult::Usage("expected KEY");
    sim->RemoveValue(a[1]);
  } else if (what == "dependencies") {
    auto s = a.size() == 2 ? remote::DependencyStatusFromName(a[1]) : std::nullopt;
    if (!s) return VerbResult::Usage("expected a dependency status such as Available");
    sim->SetDependencies(*s);
  } else if (what == "fetch" || what == "default") {
    RemoteFetchOutcome o;
    std::string error;
    if (!ParseRemoteFetchOutcome(From(a, 1), o, error)) return VerbResult::Usage(error);
    if (what == "fetch") {
      sim->QueueOutcome(o);
    } else {
      sim->SetDefaultOutcome(o);
    }
  } else {
    return VerbResult::Usage("unknown remote action '" + what + "'");
  }
  return VerbResult::Ok();
}

}  // namespace

void AddRemoteVerbs(ScenarioVerbs& v) {
  v.Add("remote",
        "remote value KEY VALUE | remote remove KEY | remote dependencies STATUS | remote fetch "
        "TASK [STATUS [REASON [SECONDS]]] | remote default TASK ... | remote token TOKEN | remote "
        "message FROM | remote wait",
        Remote);
  // The fetches answered so far.
  v.AddExpectSubject({"remote", 2, [](ScenarioDriver&, const ScenarioArgs& a, std::string& out) {
                        if (a[1] != "fetches") return VerbResult::Usage("expected remote fetches");
                        out = std::to_string(RemoteConfigService::Current().fetchCount());
                        return VerbResult::Ok();
                      }});
  // The activated value of a key, as the game reads it ("" when the server has none).
  v.AddExpectSubject(
      {"remote-value", 2, [](ScenarioDriver&, const ScenarioArgs& a, std::string& out) {
         out = nlohmann::json(RemoteConfigService::Current().Value(a[1])).dump();
         return VerbResult::Ok();
       }});
}

}  // namespace pf
