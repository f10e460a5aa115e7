#pragma once
// DoubleCoinsManager: the level-end panel that pays the level's coins, once or (after a rewarded
// video) twice, and then opens the game-over screen.
// Owns: nothing; the panel and its three labels are scene references (the level-end screen fills
// the labels: entries 0 and 1 the level's coins, entry 2 twice that).
// Callbacks: Awake (registers `instance` when no live one is registered).
// Invariant: each operation pays through the level manager and closes the panel, so one panel
// showing pays at most once.
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/UI.h"

namespace pf {

class DoubleCoinsManager : public Component {
  PF_COMPONENT(DoubleCoinsManager)
 public:
  static inline Ref<DoubleCoinsManager> instance;

  std::vector<Ref<Text>> earned;
  ObjectHandle doubleCoinsPanel;

  void Awake() override;

  void CollectCoins();
  void DoubleCoins();
  void DoubleSuccess();

  static void Describe(TypeBuilder<DoubleCoinsManager>& t) {
    t.Field("earned", &DoubleCoinsManager::earned)
        .Field("doubleCoinsPanel", &DoubleCoinsManager::doubleCoinsPanel)
        .Op("CollectCoins", &DoubleCoinsManager::CollectCoins)
        .Op("DoubleCoins", &DoubleCoinsManager::DoubleCoins)
        .Op("DoubleSuccess", &DoubleCoinsManager::DoubleSuccess);
  }

 private:
  void CloseAndShowGameOver();
};

}  // namespace pf
