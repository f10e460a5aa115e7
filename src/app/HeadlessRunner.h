#pragma once
// The headless runner: a world on null backends with the SQLite preference store in the data
// folder, every component class and every scene file registered, driven by a scenario script.
#include "app/AppOptions.h"

namespace pf {
class World;
}

namespace pf::app {

// Runs the script (or the demo); returns the process exit code.
int RunHeadless(const AppOptions& options);
// Checks every scene and template file, printing each problem; returns the exit code.
int RunValidate(const AppOptions& options);
// The last save before exit: the run's exit code, or 1 when changes could not be saved, so a run
// that lost a save never exits 0.
int FinalSave(World& world, int code);

}  // namespace pf::app
