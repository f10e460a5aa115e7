#pragma once
// HitPointPreset: the presets that wait at the predicted hit point. At the flight detection the
// camera stands back from the point, looks at it and time nearly stops for three seconds; at the
// hit each preset slows time its own way. Presets differ only in the values of HitPointMoves.
// Owns: its HitPointMoves. Callbacks: those of AS_ActionPreset.
// Invariant: every slot does nothing without a camera but log the preset's missing-camera line.
#include "weapon/ActionMovePreset.h"

namespace pf {

struct HitPointMoves {
  const char* firstDetectedLog = nullptr;  // with the short slow motion, when set
  const char* detectedLog = "";            // after the flight detection
  float hitScale = 1.0f;                   // slow motion at the hit, set at once
  float hitSeconds = 0.0f;
  const char* hitLog = "";
  const char* noCameraHitLog = nullptr;  // a hit without a camera, when set
};

class HitPointPreset : public ActionMovePreset {
 public:
  void TargetDetected(AS_Bullet& bullet, AS_BulletHiter& zone, Vec3 point) override;
  void TargetHited(AS_Bullet& bullet, AS_BulletHiter& zone, Vec3 point) override;

 protected:
  explicit HitPointPreset(const HitPointMoves& moves)
      : ActionMovePreset(moves.firstDetectedLog), moves_(moves) {}

 private:
  HitPointMoves moves_;
};

}  // namespace pf
