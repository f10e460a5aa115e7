#include "menu/LoadingCircle.h"

#include "platform/GameObject.h"
#include "platform/Time.h"

namespace pf {

void LoadingCircle::Start() {
  rectComponent = object().GetRef<RectTransform>();
}

void LoadingCircle::Update() {
  // Negative about the screen axis is clockwise as the player sees it.
  object().Rotate({0.0f, 0.0f, -rotateSpeed * Time::deltaTime()});
}

}  // namespace pf
