#pragma once
// MaterialChecker: gives a target board the dark open-ground look while the open ground is the
// chosen environment.
// Owns: nothing; `BlackBoard` names a library material. Callbacks: Awake.
#include <string>

#include "platform/Component.h"

namespace pf {

class MaterialChecker : public Component {
  PF_COMPONENT(MaterialChecker)
 public:
  std::string BlackBoard;

  void Awake() override;

  static void Describe(TypeBuilder<MaterialChecker>& t) {
    t.Field("BlackBoard", &MaterialChecker::BlackBoard);
  }
};

}  // namespace pf
