#pragma once
// The aim-sensitivity setting ("AimSensitivity"): how far the view turns for a mouse movement, as
// a multiple of the movement's own angle. Written by the settings drawer's slider, read by the
// level's touch controls when a level starts.
namespace pf::prefs {

inline constexpr float kMinAimSensitivity = 0.25f;
inline constexpr float kMaxAimSensitivity = 4.0f;

// A stored value made safe: clamped to [kMinAimSensitivity, kMaxAimSensitivity]; a value that is
// not a number reads as 1.
float SaneAimSensitivity(float stored);
// The stored setting, made safe (1 when absent).
float AimSensitivity();

}  // namespace pf::prefs
