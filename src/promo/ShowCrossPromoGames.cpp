/*
 * Each time the host is enabled, waits out the frame, then has the manager clear the old buttons
 * and build a new grid.
 */
#include "promo/ShowCrossPromoGames.h"

#include "promo/CrossPromotionAds.h"

namespace pf {

void ShowCrossPromoGames::OnEnable() {
  StartRoutine(ShowAtEndOfFrame());
}

Routine ShowCrossPromoGames::ShowAtEndOfFrame() {
  co_await wait::EndOfFrame();
  // Looked up after the wait, so a manager that went away meanwhile is not used.
  if (CrossPromotionAds* manager = CrossPromotionAds::instance.get()) {
    manager->DestroyAll();
    manager->Show(gameObject(), PrototypeButton, PrototypeContent, PrototypeLoading);
  }
}

void ShowCrossPromoGames::QuitApplication() {
  if (CrossPromotionAds* manager = CrossPromotionAds::instance.get()) manager->QuitApplication();
}

}  // namespace pf
