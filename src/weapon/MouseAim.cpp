/*
 * Measures each end of a pointer movement as an angle from the screen's centre and returns the
 * scaled difference.
 */
#include "weapon/MouseAim.h"

#include <cmath>

namespace pf {

namespace {
constexpr float kDegreesPerRadian = 57.29577951308232f;

float AngleDegrees(float offsetPixels, float focalPixels) {
  return std::atan(offsetPixels / focalPixels) * kDegreesPerRadian;
}
}  // namespace

AimTurn MouseAimTurn(Vec2 from, Vec2 to, Vec2 screen, float verticalFovDegrees, float sensitivity) {
  // The negated tests also reject NaN; unusable input gives a zero turn.
  if (!(screen.y > 0) || !(verticalFovDegrees > 0) || !(verticalFovDegrees < 180)) return {};
  const float halfFov = verticalFovDegrees * 0.5f / kDegreesPerRadian;
  const float focal = screen.y * 0.5f / std::tan(halfFov);
  const Vec2 centre = screen * 0.5f;
  AimTurn turn;
  // On a screen 1000 high at 90 degrees focal is 500, so centre to 500 pixels right gives 0 - 45 =
  // -45.
  turn.yawDegrees =
      (AngleDegrees(from.x - centre.x, focal) - AngleDegrees(to.x - centre.x, focal)) * sensitivity;
  turn.pitchDegrees =
      (AngleDegrees(from.y - centre.y, focal) - AngleDegrees(to.y - centre.y, focal)) * sensitivity;
  return turn;
}

}  // namespace pf
