#pragma once
// The ad slots' component classes and the start-up sequence's verbs.
#include "platform/ComponentRegistry.h"
#include "platform/ScenarioVerbs.h"

namespace pf {

void RegisterAdsComponents(ComponentRegistry& r);
// `gdpr showtype Release|Testing`: the consent flow of the live GDPRScript again with that show
// type (src/ads/ConsentFlowVerbs.cpp).
void AddConsentFlowVerbs(ScenarioVerbs& v);
// The start-up sequence's scenario verbs.
void AddLaunchVerbs(ScenarioVerbs& v);

}  // namespace pf
