#pragma once
// AP_HitSlowPreset: the camera waits at the predicted hit point and time nearly stops (0.02) as the
// bullet arrives; at the hit, 0.03 for two seconds. It never scores. Owns: nothing beyond
// HitPointPreset. Callbacks: those of AS_ActionPreset.
#include "weapon/HitPointPreset.h"

namespace pf {

class AP_HitSlowPreset : public HitPointPreset {
  PF_COMPONENT(AP_HitSlowPreset)
 public:
  AP_HitSlowPreset()
      : HitPointPreset({.detectedLog = "Target Hitted...3",
                        .hitScale = 0.03f,
                        .hitSeconds = 2.0f,
                        .hitLog = "Target Hitted...2",
                        .noCameraHitLog = "NO Camera3"}) {}

  static void Describe(TypeBuilder<AP_HitSlowPreset>& t) { t.Inherit<ActionMovePreset>(); }
};

}  // namespace pf
