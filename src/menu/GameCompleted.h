#pragma once
// GameCompleted: the home button of the all-levels-completed panel.
// Owns: nothing. Callbacks: none; button handler only.
#include "platform/Component.h"

namespace pf {

class GameCompleted : public Component {
  PF_COMPONENT(GameCompleted)
 public:
  void HomeClick();

  static void Describe(TypeBuilder<GameCompleted>& t) {
    t.Op("HomeClick", &GameCompleted::HomeClick);
  }
};

}  // namespace pf
