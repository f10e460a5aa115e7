#pragma once
// Testing: the test buttons' scene switches (the city level list, the colour test scene).
// Owns: nothing. Callbacks: none; button handlers only.
#include "platform/Component.h"

namespace pf {

class Testing : public Component {
  PF_COMPONENT(Testing)
 public:
  void SwitchScene();
  void ColorScene();

  static void Describe(TypeBuilder<Testing>& t) {
    t.Op("SwitchScene", &Testing::SwitchScene).Op("ColorScene", &Testing::ColorScene);
  }
};

}  // namespace pf
