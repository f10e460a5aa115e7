/*
 * Reports app activation directly, or from the Init callback when the SDK is uninitialised.
 */
#include "services/SocialAnalytics.h"

#include "platform/Social.h"

namespace pf {

void SocialAnalytics::Activate() {
  if (social::IsInitialized()) {
    social::ActivateApp();
  } else {
    social::Init([] { social::ActivateApp(); });
  }
}

}  // namespace pf
