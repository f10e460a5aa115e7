#pragma once
// Access to the world's platform services from a component.
#include "platform/Preferences.h"

namespace pf {

// The preference store.
Preferences& Prefs();

namespace app {
// Asks the application to quit at the end of the frame (the store is flushed first).
void Quit();
bool quitRequested();
}  // namespace app

}  // namespace pf
