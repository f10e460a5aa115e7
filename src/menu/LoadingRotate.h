#pragma once
// LoadingRotate: a loading indicator that turns clockwise at 180 degrees per second of frame time.
// Owns: nothing. Callbacks: Start and Update (each turns by one frame's share).
#include "platform/Component.h"

namespace pf {

class LoadingRotate : public Component {
  PF_COMPONENT(LoadingRotate)
 public:
  static constexpr float kDegreesPerSecond = 180.0f;

  void Start() override;
  void Update() override;
};

}  // namespace pf
