#pragma once
// The small tween motions of the targets: each starts one looping tween at its first frame (or,
// for GlideAnimations, each time it is enabled) and leaves the rest to the tweening library.
// Owns: nothing beyond its fields. Callbacks: Start; GlideAnimations OnEnable and OnDisable.
// They share one header because each is a handful of lines.
#include "platform/Component.h"
#include "platform/Math.h"

namespace pf {

// Rises to `destpoint` on the local y axis and back, `time` seconds a leg.
class glidemoveup : public Component {
  PF_COMPONENT(glidemoveup)
 public:
  float destpoint = 0;
  float time = 0;

  void Start() override { moveupanddown(); }
  void moveupanddown();

  static void Describe(TypeBuilder<glidemoveup>& t) {
    t.Field("destpoint", &glidemoveup::destpoint)
        .Field("time", &glidemoveup::time)
        .Op("moveupanddown", &glidemoveup::moveupanddown);
  }
};

// Spins about its local z axis, a full turn again and again.
class glidemove : public Component {
  PF_COMPONENT(glidemove)
 public:
  void Start() override;
};

// Turns to 360 degrees about its local z axis and back, a second each way.
class rotate : public Component {
  PF_COMPONENT(rotate)
 public:
  void Start() override;
};

// Springs to `targetPosition` when enabled; disabled, it stops and jumps back to where it was.
class GlideAnimations : public Component {
  PF_COMPONENT(GlideAnimations)
 public:
  Vec3 startingPosition;
  Vec3 targetPosition;

  void OnEnable() override;
  void OnDisable() override;
  void moveToCenter();

  static void Describe(TypeBuilder<GlideAnimations>& t) {
    t.Field("startingPosition", &GlideAnimations::startingPosition)
        .Field("targetPosition", &GlideAnimations::targetPosition)
        .Op("moveToCenter", &GlideAnimations::moveToCenter);
  }
};

}  // namespace pf
