#pragma once
// inGameCoinManager: shows the coin balance in a level scene.
// Owns: nothing; `coinValue` is a scene reference. Callbacks: Start.
#include "platform/Component.h"
#include "platform/UI.h"

namespace pf {

class inGameCoinManager : public Component {
  PF_COMPONENT(inGameCoinManager)
 public:
  Ref<Text> coinValue;

  void Start() override;

  static void Describe(TypeBuilder<inGameCoinManager>& t) {
    t.Field("coinValue", &inGameCoinManager::coinValue);
  }
};

}  // namespace pf
