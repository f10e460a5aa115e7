/*
 * Turns the stored aim setting into a finite, bounded multiplier.
 */
#include "core/AimSensitivity.h"

#include <algorithm>
#include <cmath>

#include "core/PrefKeys.h"

namespace pf::prefs {

float SaneAimSensitivity(float stored) {
  // Tested first because clamp passes NaN through; infinities also become 1.
  if (!std::isfinite(stored)) return 1.0f;
  return std::clamp(stored, kMinAimSensitivity, kMaxAimSensitivity);
}

float AimSensitivity() {
  return SaneAimSensitivity(GetFloat(kAimSensitivity));
}

}  // namespace pf::prefs
