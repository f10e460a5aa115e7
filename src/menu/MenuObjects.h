#pragma once
// Small helpers the menu components share for showing and hiding scene references. A missing
// optional reference skips the effect, so every helper accepts a null or stale handle.
#include <string>

#include "platform/GameObject.h"
#include "platform/Handle.h"

namespace pf::menu {

// "Shown" means active in the scene hierarchy.
inline bool IsShown(ObjectHandle o) {
  GameObject* g = o.get();
  return g && !g->destroyed() && g->activeInHierarchy();
}

inline void SetShown(ObjectHandle o, bool shown) {
  if (GameObject* g = o.get()) g->SetActive(shown);
}

// The engine's "False"/"True" text of a boolean, used in the menus' diagnostic logs.
inline const char* BoolText(bool b) {
  return b ? "True" : "False";
}

}  // namespace pf::menu
