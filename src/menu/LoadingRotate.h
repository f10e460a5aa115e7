#pragma once
// The two rotating loading indicators. Both turn clockwise about the screen axis while shown:
// - LoadingRotate by 180 degrees per second of frame time (also on its first frame), so it turns
//   at the same speed at any frame rate;
// - loadingRotate by a fixed 3 degrees each frame, so it turns faster at higher frame rates.
// Owns: nothing. Callbacks: Start (LoadingRotate) and Update.
#include "platform/Component.h"

namespace pf {

class LoadingRotate : public Component {
  PF_COMPONENT(LoadingRotate)
 public:
  static constexpr float kDegreesPerSecond = 180.0f;

  void Start() override;
  void Update() override;
};

class loadingRotate : public Component {
  PF_COMPONENT(loadingRotate)
 public:
  static constexpr float kDegreesPerFrame = 3.0f;

  void Update() override;
};

}  // namespace pf
