/*
 * Turns any nonzero walking input into a unit direction, so maxSpeed times boostMults alone sets
 * the pace; Speed reads back the controller's velocity, which FPSController uses for its camera
 * bob.
 */
#include "weapon/CharacterMotor.h"

#include "platform/GameObject.h"
#include "platform/Time.h"

namespace pf {

void CharacterMotor::Update() {
  CharacterController* body = object().GetComponent<CharacterController>();
  if (!body || inputMoveDirection.SqrMagnitude() < kEpsilon) return;
  body->Move(inputMoveDirection.Normalized() * maxSpeed * boostMults * Time::deltaTime());
}

float CharacterMotor::Speed() const {
  const CharacterController* body = object().GetComponent<CharacterController>();
  return body ? body->velocity().Magnitude() : 0.0f;
}

}  // namespace pf
