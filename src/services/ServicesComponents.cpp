#include "services/ServicesComponents.h"

#include "services/SocialAnalytics.h"

namespace pf {

void RegisterServicesComponents(ComponentRegistry& r) {
  r.Add<SocialAnalytics>();
}

}  // namespace pf
