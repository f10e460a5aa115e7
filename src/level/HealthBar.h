#pragma once
// HealthBar: a bar that hangs 300 units above the object it follows and hides itself once its
// fill (the image of its child 0) is empty or the object is gone.
// Owns: the following routine, which ends when the bar hides. Callbacks: OnEnable.
#include "platform/Component.h"
#include "platform/UI.h"

namespace pf {

class HealthBar : public Component {
  PF_COMPONENT(HealthBar)
 public:
  ObjectHandle healthBarPlayer;
  Ref<Image> fillImage;

  void OnEnable() override;

  static void Describe(TypeBuilder<HealthBar>& t) {
    t.Field("healthBarPlayer", &HealthBar::healthBarPlayer)
        .Field("fillImage", &HealthBar::fillImage);
  }

 private:
  Routine Follow();
};

}  // namespace pf
