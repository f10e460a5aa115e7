#pragma once
// AP_SlowHitPreset: like AP_HitSlowPreset, with its own line at the first slow motion and a deeper
// slow motion (0.01, three seconds) at the hit. It never scores. Owns: nothing beyond
// HitPointPreset. Callbacks: those of AS_ActionPreset.
#include "weapon/HitPointPreset.h"

namespace pf {

class AP_SlowHitPreset : public HitPointPreset {
  PF_COMPONENT(AP_SlowHitPreset)
 public:
  AP_SlowHitPreset()
      : HitPointPreset({.firstDetectedLog = "Cam Slow Motion....",
                        .detectedLog = "Target detected....",
                        .hitScale = 0.01f,
                        .hitSeconds = 3.0f,
                        .hitLog = "Target Hitted...."}) {}

  static void Describe(TypeBuilder<AP_SlowHitPreset>& t) { t.Inherit<ActionMovePreset>(); }
};

}  // namespace pf
