#pragma once
// loadingRotate: a loading indicator that turns clockwise by a fixed step each frame, so it turns
// faster at higher frame rates.
// Owns: nothing. Callbacks: Update.
#include "platform/Component.h"

namespace pf {

class loadingRotate : public Component {
  PF_COMPONENT(loadingRotate)
 public:
  static constexpr float kDegreesPerFrame = 3.0f;

  void Update() override;
};

}  // namespace pf
