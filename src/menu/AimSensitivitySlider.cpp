/*
 * Converts between slider positions and sensitivities on a logarithmic scale. Awake carries the
 * stored value to the slider and label, SliderMoved carries a new position back to the store and
 * label.
 */
#include "menu/AimSensitivitySlider.h"

#include <cmath>
#include <cstdio>

#include "core/AimSensitivity.h"
#include "core/PrefKeys.h"

namespace pf {

namespace {
// prefs::kMinAimSensitivity * kRange^v for v in [0, 1]: 0.25x to 4x.
const float kRange = prefs::kMaxAimSensitivity / prefs::kMinAimSensitivity;
}  // namespace

float AimSensitivitySlider::SliderFor(float sensitivity) {
  const float s = prefs::SaneAimSensitivity(sensitivity);
  // Inverse of SensitivityAt. With limits 0.25 and 4 the range is 16, so sensitivity 1 gives
  // log(4) / log(16) = 0.5.
  return std::log(s / prefs::kMinAimSensitivity) / std::log(kRange);
}

float AimSensitivitySlider::SensitivityAt(float sliderValue) {
  // A non-finite position counts as the middle, 0.25 * 16^0.5 = 1; finite ones are clamped to the
  // ends.
  const float v = std::isfinite(sliderValue) ? mathf::Clamp01(sliderValue) : 0.5f;
  return prefs::SaneAimSensitivity(prefs::kMinAimSensitivity * std::pow(kRange, v));
}

void AimSensitivitySlider::Awake() {
  const float stored = prefs::AimSensitivity();
  ShowValue(stored);
  if (Scrollbar* bar = slider.get()) {
    placing_ = true;
    bar->SetValue(SliderFor(stored));
    placing_ = false;
  }
}

void AimSensitivitySlider::SliderMoved(float sliderValue) {
  if (placing_) return;
  const float s = SensitivityAt(sliderValue);
  prefs::SetFloat(prefs::kAimSensitivity, s);
  ShowValue(s);
}

void AimSensitivitySlider::ShowValue(float sensitivity) {
  char text[16];
  std::snprintf(text, sizeof text, "%.2fx", static_cast<double>(sensitivity));
  if (Text* label = valueText.get()) label->text = text;
}

}  // namespace pf
