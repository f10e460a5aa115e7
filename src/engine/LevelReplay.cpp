#include "platform/LevelReplay.h"

#include "engine/EngineStores.h"

namespace pf::replay {

std::string LastLevelCode() {
  ReplayStore& store = CurrentReplayStore();
  if (store.write) {
    // Taken out first: the writer may log, and nothing it calls may write it twice.
    std::function<std::string()> write = std::move(store.write);
    store.write = nullptr;
    store.levelCode = write();
  }
  return store.levelCode;
}

void SetLastLevelCode(std::string code) {
  ReplayStore& store = CurrentReplayStore();
  store.write = nullptr;
  store.levelCode = std::move(code);
}

void SetLastLevelCode(std::function<std::string()> write) {
  ReplayStore& store = CurrentReplayStore();
  store.levelCode.clear();
  store.write = std::move(write);
}

}  // namespace pf::replay
