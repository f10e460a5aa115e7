#pragma once
// Small helpers only the menu components use: level buttons, log texts and panels of start-up
// components. A missing optional reference skips the effect, so every helper accepts a null or
// stale handle.
#include <string_view>

#include "core/SceneObjects.h"
#include "platform/GameObject.h"
#include "platform/Handle.h"
#include "platform/Reflection.h"
#include "platform/Scene.h"
#include "platform/UI.h"

namespace pf::menu {

// Opens one level button of a level list: the button accepts presses, its newest-level marker
// (the Image on child 0) shows only when `newest`, its lock overlay (child 2) hides.
inline void OpenLevelButton(ObjectHandle levelButton, bool newest) {
  GameObject* button = levelButton.get();
  if (!button) return;
  if (Button* b = button->GetComponent<Button>()) b->SetEnabled(true);
  if (GameObject* marker = button->GetChild(0).get()) {
    if (Image* image = marker->GetComponent<Image>()) image->SetEnabled(newest);
  }
  objects::SetShown(button->GetChild(2), false);
}

// The engine's "False"/"True" text of a boolean, used in the menus' diagnostic logs.
inline const char* BoolText(bool b) {
  return b ? "True" : "False";
}

// The object field `field` of the first live component of class `componentType`, read through the
// class's field table. The menu reads panels of start-up components this way so that it neither
// depends on their headers nor breaks while they are absent (then the panel counts as hidden).
inline ObjectHandle PanelOfComponent(std::string_view componentType, std::string_view field) {
  ObjectHandle panel;
  scene::ForEachComponent(
      [&](Component& c) {
        const TypeInfo& type = c.type();
        if (type.name != componentType) return true;
        const FieldInfo* f = type.FindField(field);
        if (f && f->kind == FieldKind::kObject && !f->isList)
          panel = *static_cast<const ObjectHandle*>(f->address(c));
        return false;
      },
      true);
  return panel;
}

}  // namespace pf::menu
