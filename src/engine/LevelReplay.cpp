#include "platform/LevelReplay.h"

#include "engine/EngineStores.h"

namespace pf::replay {

std::string LastLevelCode() {
  return CurrentReplayStore().levelCode;
}

void SetLastLevelCode(std::string code) {
  CurrentReplayStore().levelCode = std::move(code);
}

}  // namespace pf::replay
