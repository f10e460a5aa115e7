// Scenario verb for the consent flow: the show type is the scene's choice, made before the flow
// starts at creation, so a script that wants the other one restarts the live component's flow
// with it (the object comes on again and a new status update is asked for).
#include "ads/AdsComponents.h"
#include "ads/GDPRScript.h"
#include "platform/GameObject.h"

namespace pf {
namespace {

VerbResult Gdpr(ScenarioDriver&, const ScenarioArgs& a) {
  if (a.size() != 2 || a[0] != "showtype" || (a[1] != "Release" && a[1] != "Testing"))
    return VerbResult::Usage("expected showtype Release|Testing");
  GDPRScript* gdpr = GDPRScript::instance.get();
  if (!gdpr) return VerbResult::Failed("gdpr: no GDPRScript exists");
  gdpr->consentShowType = a[1] == "Testing" ? GDPRScript::Testing : GDPRScript::Release;
  gdpr->showLaunchAds = false;
  gdpr->object().SetActive(true);
  gdpr->StartConsentFlow();
  return VerbResult::Ok();
}

}  // namespace

void AddConsentFlowVerbs(ScenarioVerbs& v) {
  v.Add("gdpr", "gdpr showtype Release|Testing", Gdpr);
}

}  // namespace pf
