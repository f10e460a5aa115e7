#include "menu/MaterialChecker.h"

#include "core/PrefKeys.h"
#include "platform/GameObject.h"
#include "platform/Render.h"

namespace pf {

void MaterialChecker::Awake() {
  if (prefs::GetInt(prefs::kOpenGround) != 1) return;
  MeshRenderer* renderer = object().GetComponent<MeshRenderer>();
  if (!renderer) return;
  // Also set as the renderer's own material, so its Awake (which may run after this one) keeps it.
  renderer->material = BlackBoard;
  renderer->SetMaterial(BlackBoard);
}

}  // namespace pf
