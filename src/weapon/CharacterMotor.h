#pragma once
// CharacterMotor: the walking controller of the player body. The player stands at a firing
// position, so the game only reads its speed and its boost multiplier; walking input moves the
// body's CharacterController.
// Owns: the walking input and the boost multiplier. Callbacks: Update (walks).
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Physics.h"

namespace pf {

class CharacterMotor : public Component {
  PF_COMPONENT(CharacterMotor)
 public:
  float boostMults = 1.0f;
  float maxSpeed = 3.0f;  // units per second at boost 1
  Vec3 inputMoveDirection;
  bool inputJump = false;

  void Update() override;
  // The body's speed as its controller last moved it (0 without a controller).
  float Speed() const;

  static void Describe(TypeBuilder<CharacterMotor>& t) {
    t.Field("boostMults", &CharacterMotor::boostMults)
        .Field("maxSpeed", &CharacterMotor::maxSpeed)
        .Field("inputMoveDirection", &CharacterMotor::inputMoveDirection)
        .Field("inputJump", &CharacterMotor::inputJump);
  }
};

}  // namespace pf
