// Scenario verbs of the start-up sequence: the end of the consent flow as the launch slot reads
// it, so a script can settle it (or hold it open) without running the consent SDK.
#include "ads/AdsComponents.h"
#include "ads/GDPRScript.h"
#include "platform/GameObject.h"
#include "platform/ScenarioVerbs.h"
#include "platform/Scene.h"

namespace pf {
namespace {

// `launch consent settled|unsettled`: raises or lowers the consent component's `showLaunchAds`.
// Without a consent component in the scene a stand-in object "GDPRScript" carries one.
VerbResult Launch(ScenarioDriver&, const ScenarioArgs& a) {
  if (a.size() != 2 || a[0] != "consent" || (a[1] != "settled" && a[1] != "unsettled"))
    return VerbResult::Usage("expected consent settled|unsettled");
  GDPRScript* consent = GDPRScript::instance.get();
  if (!consent) {
    // Inactive: it only carries the flag, its consent flow does not run.
    ObjectHandle standIn = scene::CreateObject("GDPRScript");
    standIn->SetActive(false);
    consent = standIn->AddComponent<GDPRScript>();
    GDPRScript::instance = RefTo(consent);
  }
  consent->showLaunchAds = a[1] == "settled";
  return VerbResult::Ok();
}

}  // namespace

void AddLaunchVerbs(ScenarioVerbs& v) {
  v.Add("launch", "launch consent settled|unsettled", Launch);
}

}  // namespace pf
