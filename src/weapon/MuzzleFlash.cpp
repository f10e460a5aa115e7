/*
 * Drains the light's intensity at a steady rate, so raising that intensity is enough to start a
 * flash.
 */
#include "weapon/MuzzleFlash.h"

#include "platform/GameObject.h"
#include "platform/Time.h"

namespace pf {

namespace {
constexpr float kOffBelow = 0.05f;
}  // namespace

void MuzzleFlash::Start() {
  lightComp = object().GetRef<Light>();
}

void MuzzleFlash::Update() {
  Light* light = lightComp.get();
  if (!light || !(light->intensity > 0.0f)) return;
  light->intensity -= Speed * Time::deltaTime();
  // Also catches a step that overshot below zero.
  if (light->intensity < kOffBelow) light->intensity = 0.0f;
}

}  // namespace pf
