#pragma once
// Stand-in scenes for the menu tests: every build index of the game exists as an empty scene, so a
// test can see which scene a component asked for.
#include "TestWorld.h"
#include "core/Scenes.h"
#include "engine/InputState.h"
#include "platform/Scene.h"

namespace pf::test {

inline void AddEmptyGameScenes(TestWorld& w) {
  struct Entry {
    int index;
    const char* name;
  };
  const Entry entries[] = {{scenes::kMainMenu, "main menu"},
                           {scenes::kOpenGroundList, "open-ground list"},
                           {scenes::kOpenGroundLevel, "moving targets"},
                           {scenes::kCityList, "city list"},
                           {scenes::kCityDayLevel, "CityTargets"},
                           {scenes::kCityNightLevel, "CityNight"},
                           {scenes::kTestScene, "test"}};
  for (const Entry& e : entries) w->AddScene({e.index, e.name, [] { return true; }});
}

// One press of the device back key: down in one frame, up before the next.
inline void PressBack(TestWorld& w) {
  w->input().Post({InputEvent::Type::kKeyDown, static_cast<int>(Key::kEscape)});
  w.Frame();
  w->input().Post({InputEvent::Type::kKeyUp, static_cast<int>(Key::kEscape)});
}

}  // namespace pf::test
