/*
 * Writes the stored coin balance into its label once, at Start.
 */
#include "menu/inGameCoinManager.h"

#include <string>

#include "core/PrefKeys.h"

namespace pf {

void inGameCoinManager::Start() {
  if (coinValue) coinValue->text = std::to_string(prefs::GetInt(prefs::kCoins));
}

}  // namespace pf
