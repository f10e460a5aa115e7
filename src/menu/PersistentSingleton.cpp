/*
 * Keeps the first registered `bg` across scene loads and destroys the one a later copy brings.
 */
#include "menu/PersistentSingleton.h"

#include "platform/Scene.h"

namespace pf {

void PersistentSingleton::Awake() {
  if (instance.valid() && instance.get() != this) {
    scene::Destroy(bg);
    return;
  }
  instance = RefTo(this);
  if (bg.valid()) scene::DontDestroyOnLoad(bg);
}

}  // namespace pf
