/*
 * Turns both indicators through one helper that negates the angle, so callers pass positive
 * degrees for a clockwise turn.
 */
#include "menu/LoadingRotate.h"

#include "platform/GameObject.h"
#include "platform/Time.h"

namespace pf {

namespace {
void TurnClockwise(GameObject& o, float degrees) {
  o.Rotate({0.0f, 0.0f, -degrees});
}
}  // namespace

void LoadingRotate::Start() {
  TurnClockwise(object(), kDegreesPerSecond * Time::deltaTime());
}

void LoadingRotate::Update() {
  // At 60 frames per second this adds 180 / 60 = 3 degrees, equal to loadingRotate's fixed step.
  TurnClockwise(object(), kDegreesPerSecond * Time::deltaTime());
}

void loadingRotate::Update() {
  TurnClockwise(object(), kDegreesPerFrame);
}

}  // namespace pf
