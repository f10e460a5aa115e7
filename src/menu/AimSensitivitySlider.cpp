#include "menu/AimSensitivitySlider.h"

#include <cmath>
#include <cstdio>

#include "core/PrefKeys.h"
#include "weapon/MouseAim.h"

namespace pf {

namespace {
// kMinAimSensitivity * kRange^v for v in [0, 1]: 0.25x to 4x.
const float kRange = kMaxAimSensitivity / kMinAimSensitivity;
}  // namespace

float AimSensitivitySlider::SliderFor(float sensitivity) {
  const float s = SaneAimSensitivity(sensitivity);
  return std::log(s / kMinAimSensitivity) / std::log(kRange);
}

float AimSensitivitySlider::SensitivityAt(float sliderValue) {
  const float v = std::isfinite(sliderValue) ? mathf::Clamp01(sliderValue) : 0.5f;
  return SaneAimSensitivity(kMinAimSensitivity * std::pow(kRange, v));
}

void AimSensitivitySlider::Awake() {
  const float stored = SaneAimSensitivity(prefs::GetFloat(prefs::kAimSensitivity));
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
