#pragma once
// The desktop game's entry, kept apart so the window front end can replace DesktopEntry.cpp
// without touching the rest of the executable.
#include "app/AppOptions.h"

namespace pf::app {

// Whether the desktop game can run here: built with it and a display present.
bool DesktopAvailable();
// Runs the desktop game; returns the process exit code.
int RunDesktop(const AppOptions& options);

}  // namespace pf::app
