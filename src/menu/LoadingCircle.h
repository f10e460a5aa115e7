#pragma once
// LoadingCircle: a loading indicator that turns clockwise at `rotateSpeed` degrees per second of
// frame time, so it turns at the same speed at any frame rate.
// Owns: nothing. Callbacks: Start (takes its own rect), Update (turns).
#include "platform/Component.h"
#include "platform/UiElements.h"

namespace pf {

class LoadingCircle : public Component {
  PF_COMPONENT(LoadingCircle)
 public:
  Ref<RectTransform> rectComponent;
  float rotateSpeed = 200.0f;

  void Start() override;
  void Update() override;

  static void Describe(TypeBuilder<LoadingCircle>& t) {
    t.Field("rectComponent", &LoadingCircle::rectComponent)
        .Field("rotateSpeed", &LoadingCircle::rotateSpeed);
  }
};

}  // namespace pf
