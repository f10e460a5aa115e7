// Easing curves. Each maps leg progress t in [0, 1] to eased progress with f(0) = 0 and f(1) = 1,
// so a leg always starts and ends exactly on its values whatever the curve does in between.
#include <cmath>

#include "platform/Tween.h"

namespace pf::tween {

namespace {
// A damped oscillation around 1: the cosine speeds up as the envelope (1 - t)^2 dies away, so the
// object overshoots about a third of the way, swings back and settles.
float Spring(float t) {
  float envelope = (1.0f - t) * (1.0f - t);
  return 1.0f - std::cos(t * kPi * (0.5f + 4.0f * t)) * envelope;
}
}  // namespace

float Evaluate(Ease ease, float t) {
  t = mathf::Clamp01(t);
  switch (ease) {
    case Ease::kLinear:
      return t;
    case Ease::kSpring:
      return Spring(t);
    case Ease::kEaseInQuad:
      return t * t;
    case Ease::kEaseOutQuad:
      return t * (2.0f - t);
    case Ease::kEaseInOutQuad:
      return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::kEaseInSine:
      return 1.0f - std::cos(t * kPi * 0.5f);
    case Ease::kEaseOutSine:
      return std::sin(t * kPi * 0.5f);
    case Ease::kEaseInOutSine:
      return 0.5f * (1.0f - std::cos(t * kPi));
    case Ease::kEaseOutExpo:
      return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
  }
  return t;
}

}  // namespace pf::tween
