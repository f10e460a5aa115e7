#pragma once
// Helpers the level and menu components share for their scene references: showing and hiding
// objects and filling labels. A missing optional reference skips its effect (a scene may leave it
// unset, or its object may be gone), so every helper accepts a null or stale handle.
#include <string>

#include "platform/GameObject.h"
#include "platform/Handle.h"
#include "platform/UI.h"

namespace pf::objects {

// "Shown" means active in the scene hierarchy.
inline bool IsShown(ObjectHandle o) {
  GameObject* g = o.get();
  return g && !g->destroyed() && g->activeInHierarchy();
}

inline void SetShown(ObjectHandle o, bool shown) {
  if (GameObject* g = o.get()) g->SetActive(shown);
}

inline void SetLabel(const Ref<Text>& label, const std::string& text) {
  if (Text* t = label.get()) t->text = text;
}
inline void SetLabel(const Ref<Text>& label, int value) {
  SetLabel(label, std::to_string(value));
}

}  // namespace pf::objects
