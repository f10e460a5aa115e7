/*
 * Adds the analytics and remote-services components to the registry the caller passes in.
 */
#include "services/ServicesComponents.h"

#include "services/RemoteServicesController.h"
#include "services/SocialAnalytics.h"

namespace pf {

void RegisterServicesComponents(ComponentRegistry& r) {
  r.Add<SocialAnalytics>();
  r.Add<RemoteServicesController>();
}

}  // namespace pf
