/*
 * Loads one fixed scene per button and keeps no state between presses.
 */
#include "menu/Testing.h"

#include "core/Scenes.h"
#include "platform/Scene.h"

namespace pf {

void Testing::SwitchScene() {
  scene::LoadScene(scenes::kCityList);
}

void Testing::ColorScene() {
  scene::LoadScene(scenes::kTestScene);
}

}  // namespace pf
