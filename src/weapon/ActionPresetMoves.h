#pragma once
// Camera moves the non-scoring presets share.
#include "platform/GameObject.h"
#include "weapon/AS_ActionCamera.h"

namespace pf::preset_moves {

// At the shot: a narrow view from where the bullet starts.
inline void WatchFromMuzzle(AS_ActionCamera& cam, ObjectHandle bullet) {
  cam.FOVTarget = 20.0f;
  if (bullet.valid()) cam.SetPosition(bullet->position(), false);
}

}  // namespace pf::preset_moves
