/*
 * Start copies the stored coin balance into the label, once per component.
 */
#include "level/inGameCoinManager.h"

#include <string>

#include "core/PrefKeys.h"
#include "core/SceneObjects.h"

namespace pf {

void inGameCoinManager::Start() {
  objects::SetLabel(coinValue, prefs::GetInt(prefs::kCoins));
}

}  // namespace pf
