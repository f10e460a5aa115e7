/*
 * Adds the level scenes' component classes to the registry it is given, one Add per class.
 */
#include "level/LevelComponents.h"

#include "level/DoubleCoinsManager.h"
#include "level/GameManager.h"
#include "level/GameUI.h"
#include "level/ReplayCodeOffer.h"
#include "level/StreamVideo.h"
#include "level/TargetComponents.h"
#include "level/gameplaymanager.h"
#include "level/inGameCoinManager.h"
#include "level/tagdetection.h"

namespace pf {

void RegisterLevelComponents(ComponentRegistry& r) {
  r.Add<gameplaymanager>();
  r.Add<tagdetection>();
  r.Add<GameUI>();
  r.Add<GameManager>();
  r.Add<ReplayCodeOffer>();
  // Coins and the promotion video of the level scenes.
  r.Add<DoubleCoinsManager>();
  r.Add<inGameCoinManager>();
  r.Add<StreamVideo>();
  // The target classes are registered by their own function, so a new target type belongs there
  // rather than in this list.
  RegisterTargetComponents(r);
}

}  // namespace pf
