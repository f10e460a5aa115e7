#pragma once
// AimSensitivitySlider: the settings drawer's aim-sensitivity slider. The slider's travel maps
// onto sensitivities from 0.25x to 4x on a ratio scale (the middle is 1x, each quarter doubles or
// halves), so small and large settings are equally easy to pick.
//
// Owns: nothing. Scene references: `slider` (a Scrollbar used as a slider, whose value changes are
// bound to `SliderMoved`), `valueText` (the label showing the setting, "1.00x").
// Callbacks: Awake (places the slider from the stored "AimSensitivity").
// Invariants: the stored value is always within [0.25, 4]; the label shows the stored value.
#include "platform/Component.h"
#include "platform/UI.h"

namespace pf {

class AimSensitivitySlider : public Component {
  PF_COMPONENT(AimSensitivitySlider)
 public:
  Ref<Scrollbar> slider;
  Ref<Text> valueText;

  void Awake() override;
  // Stores the sensitivity at this slider position and shows it.
  void SliderMoved(float sliderValue);

  // The slider position for a sensitivity and back.
  static float SliderFor(float sensitivity);
  static float SensitivityAt(float sliderValue);

  static void Describe(TypeBuilder<AimSensitivitySlider>& t) {
    t.Field("slider", &AimSensitivitySlider::slider)
        .Field("valueText", &AimSensitivitySlider::valueText)
        .Op("SliderMoved", &AimSensitivitySlider::SliderMoved);
  }

 private:
  void ShowValue(float sensitivity);
  bool placing_ = false;  // placing the slider from the store must not write the store
};

}  // namespace pf
