#include "engine/ComponentRegistry.h"
#include "level/GameManager.h"
#include "level/GameUI.h"
#include "level/gameplaymanager.h"
#include "level/tagdetection.h"

namespace pf {

void RegisterLevelComponents(ComponentRegistry& r) {
  r.Add<gameplaymanager>();
  r.Add<tagdetection>();
  r.Add<GameUI>();
  r.Add<GameManager>();
}

}  // namespace pf
