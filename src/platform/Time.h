#pragma once
// Frame time, game time, real time and the global time scale, as the components see them.
// Inside a physics step deltaTime() is the physics step length.
#include <cstdint>

namespace pf::Time {
float deltaTime();          // scaled frame time (the physics step length inside FixedUpdate)
float unscaledDeltaTime();  // frame time before the time scale
double time();              // game time: sum of scaled frame times
double unscaledTime();
double realtimeSinceStartup();  // real time, never scaled or clamped
float fixedDeltaTime();
void SetFixedDeltaTime(float seconds);
float timeScale();
void SetTimeScale(float scale);  // clamped to [0, 100]
uint64_t frameCount();
}  // namespace pf::Time
