#pragma once
// Desktop mouse aiming: the view turns by the angle the pointer's movement covers at the view's
// current field of view, so the point of the scene under the pointer stays under it (the scene is
// grabbed and dragged). The angle of a screen point from the view's axis is atan(offset / f) with
// f = (screen height / 2) / tan(vertical field of view / 2), in pixels; a movement turns by the
// difference of its two ends' angles. Per-frame turns therefore add up to the turn of the whole
// movement however the frames cut it, and fractions of pixels are never rounded away.
#include "platform/Math.h"

namespace pf {

struct AimTurn {
  float yawDegrees = 0;
  float pitchDegrees = 0;
};

// The turn for a pointer movement `from` -> `to` (pixels, bottom-left origin) on a screen of
// `screen` pixels whose view has `verticalFovDegrees`, scaled by `sensitivity`. A movement to the
// right turns the view left and one upwards pitches it down, as dragging the scene does.
AimTurn MouseAimTurn(Vec2 from, Vec2 to, Vec2 screen, float verticalFovDegrees, float sensitivity);

}  // namespace pf
