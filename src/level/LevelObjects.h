#pragma once
// Small helpers the level components share for scene references. A missing optional reference
// skips its effect, so every helper accepts a null or stale handle.
#include <string>

#include "platform/GameObject.h"
#include "platform/Handle.h"
#include "platform/UI.h"

namespace pf::level {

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

inline std::string LabelText(const Ref<Text>& label) {
  const Text* t = label.get();
  return t ? t->text : std::string();
}

}  // namespace pf::level
