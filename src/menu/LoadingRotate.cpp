#include "menu/LoadingRotate.h"

#include "platform/GameObject.h"
#include "platform/Time.h"

namespace pf {

void LoadingRotate::Start() {
  object().Rotate({0.0f, 0.0f, -kDegreesPerSecond * Time::deltaTime()});
}

void LoadingRotate::Update() {
  object().Rotate({0.0f, 0.0f, -kDegreesPerSecond * Time::deltaTime()});
}

}  // namespace pf
