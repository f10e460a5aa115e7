#include "menu/PanelSwitch.h"

#include "menu/MenuObjects.h"

namespace pf {

void PanelSwitch::Show() {
  menu::SetShown(panel, true);
}

void PanelSwitch::Hide() {
  menu::SetShown(panel, false);
}

void PanelSwitch::Toggle() {
  if (GameObject* p = panel.get()) p->SetActive(!p->activeSelf());
}

}  // namespace pf
