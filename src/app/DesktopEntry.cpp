#include "app/DesktopEntry.h"

#include <cstdlib>
#include <iostream>

#include "app/HeadlessRunner.h"

namespace pf::app {

bool DesktopAvailable() {
#ifdef PF_HAVE_DESKTOP
  return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
#else
  return false;
#endif
}

int RunDesktop(const AppOptions& options) {
  // The window front end is not written yet; until then the desktop entry shows the headless demo.
  std::cout << "pinecrest: the desktop front end is not available yet; running the headless demo\n";
  AppOptions demo = options;
  demo.mode = AppMode::kHeadless;
  demo.demo = true;
  return RunHeadless(demo);
}

}  // namespace pf::app
