#pragma once
// ShowCrossPromoGames: a grid host, on a panel that shows the studio's other games (the
// game-over panel, tagged "gameover"; the quit panel, tagged "gamequit"). Each time the panel is
// shown it asks the manager for a fresh grid: the buttons of earlier grids go, the new ones are
// copies of `PrototypeButton` (child 0 an image for the icon, child 1 a text for the game's name;
// tagged "prototype") placed under `PrototypeContent`.
//
// Owns: nothing but its scene references. Callbacks: OnEnable (a routine that waits to the end
// of the frame, so the panel's own layout is in place). Invariant: without a manager nothing
// happens.
#include "platform/Component.h"

namespace pf {

class ShowCrossPromoGames : public Component {
  PF_COMPONENT(ShowCrossPromoGames)
 public:
  ObjectHandle PrototypeButton;
  ObjectHandle PrototypeContent;
  ObjectHandle PrototypeLoading;

  void OnEnable() override;
  void QuitApplication();

  static void Describe(TypeBuilder<ShowCrossPromoGames>& t) {
    t.Field("PrototypeButton", &ShowCrossPromoGames::PrototypeButton)
        .Field("PrototypeContent", &ShowCrossPromoGames::PrototypeContent)
        .Field("PrototypeLoading", &ShowCrossPromoGames::PrototypeLoading)
        .Op("QuitApplication", &ShowCrossPromoGames::QuitApplication);
  }

 private:
  Routine ShowAtEndOfFrame();
};

}  // namespace pf
