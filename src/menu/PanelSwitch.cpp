/*
 * Shows, hides or flips one panel; the flip reads the panel's own active flag at each press.
 */
#include "menu/PanelSwitch.h"

#include "core/SceneObjects.h"

namespace pf {

void PanelSwitch::Show() {
  objects::SetShown(panel, true);
}

void PanelSwitch::Hide() {
  objects::SetShown(panel, false);
}

void PanelSwitch::Toggle() {
  if (GameObject* p = panel.get()) p->SetActive(!p->activeSelf());
}

}  // namespace pf
