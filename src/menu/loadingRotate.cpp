/*
 * Turns its object about z, 180 degrees a second at 60 frames.
 */
#include "menu/loadingRotate.h"

#include "platform/GameObject.h"

namespace pf {

void loadingRotate::Update() {
  object().Rotate({0.0f, 0.0f, -kDegreesPerFrame});
}

}  // namespace pf
