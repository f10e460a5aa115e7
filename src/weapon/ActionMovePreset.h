#pragma once
// ActionMovePreset: the common ground of the camera presets that never score. They all carry a
// camera offset (`ZoomMulti`); unless a preset moves differently, the shot gives a narrow view from
// where the bullet starts, and the first detection a short slow motion while the camera is not yet
// in action. Presets replace the slots they move their own way.
// Owns: ZoomMulti and the line the first detection logs (none when null). Callbacks: those of
// AS_ActionPreset.
// Invariant: like the base, every slot does nothing without a camera.
#include "weapon/AS_ActionPreset.h"

namespace pf {

class ActionMovePreset : public AS_ActionPreset {
 public:
  float ZoomMulti = 1.0f;

  void Shoot(ObjectHandle bullet) override;
  void FirstDetected(AS_Bullet& bullet, AS_BulletHiter& zone, Vec3 point) override;

  static void Describe(TypeBuilder<ActionMovePreset>& t) {
    t.Inherit<AS_ActionPreset>().Field("ZoomMulti", &ActionMovePreset::ZoomMulti);
  }

 protected:
  explicit ActionMovePreset(const char* firstDetectedLog = nullptr)
      : firstDetectedLog_(firstDetectedLog) {}

 private:
  const char* firstDetectedLog_;
};

}  // namespace pf
