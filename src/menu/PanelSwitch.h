#pragma once
// PanelSwitch: shows or hides one panel from a button, for the menu's pop-ups that no game
// component closes (the "No" of the quit confirmation).
//
// Owns: nothing; `panel` is a scene reference. Callbacks: none; button handlers only.
// Invariant: a missing panel makes every operation do nothing.
#include "platform/Component.h"
#include "platform/GameObject.h"

namespace pf {

class PanelSwitch : public Component {
  PF_COMPONENT(PanelSwitch)
 public:
  ObjectHandle panel;

  void Show();
  void Hide();
  void Toggle();

  static void Describe(TypeBuilder<PanelSwitch>& t) {
    t.Field("panel", &PanelSwitch::panel)
        .Op("Show", &PanelSwitch::Show)
        .Op("Hide", &PanelSwitch::Hide)
        .Op("Toggle", &PanelSwitch::Toggle);
  }
};

}  // namespace pf
