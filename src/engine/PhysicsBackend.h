#pragma once
// What the frame loop needs of a physics library: one step of a given length, taken after the
// components' physics steps. The physics services components use are in platform/Physics.h.
namespace pf {

class PhysicsBackend {
 public:
  virtual ~PhysicsBackend() = default;
  // Advances the simulation by exactly one step of `seconds`.
  virtual void Step(float seconds) = 0;
};

}  // namespace pf
