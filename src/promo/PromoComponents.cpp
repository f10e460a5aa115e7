/*
 * Adds the cross-promotion component classes to the registry the caller passes in.
 */
#include "promo/PromoComponents.h"

#include "promo/CrossPromotionAds.h"
#include "promo/ShowCrossPromoGames.h"

namespace pf {

void RegisterPromoComponents(ComponentRegistry& r) {
  r.Add<CrossPromotionAds>();
  r.Add<ShowCrossPromoGames>();
}

}  // namespace pf
