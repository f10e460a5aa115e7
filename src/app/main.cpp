// pinecrest: the desktop game, the headless scenario runner and the asset validator.
#include <iostream>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/BotEntry.h"
#include "app/CheckLevels.h"
#include "app/DesktopEntry.h"
#include "app/HeadlessRunner.h"

int main(int argc, char** argv) {
  using namespace pf::app;
  std::vector<std::string> args(argv + 1, argv + argc);
  AppOptions options;
  std::string error;
  // A bad command line puts the usage on standard error with code 2; asked-for help goes to
  // standard output with code 0.
  if (!ParseAppOptions(args, options, error)) {
    std::cerr << "pinecrest: " << error << "\n" << AppUsage();
    return 2;
  }
  // Help wins over the bot: with both asked for, only the usage is printed.
  if (WantsBot(options) && options.mode != AppMode::kHelp) return RunBot(options);
  switch (options.mode) {
    case AppMode::kHelp:
      std::cout << AppUsage();
      return 0;
    case AppMode::kValidate:
      return RunValidate(options);
    case AppMode::kCheckLevels:
      return RunCheckLevels(options);
    case AppMode::kHeadless:
      return RunHeadless(options);
    // No mode was named: the choice between window and headless demo is made after the switch.
    case AppMode::kDefault:
      break;
  }
  if (DesktopAvailable()) return RunDesktop(options);
  std::cout << "pinecrest: no display; running the headless demo (see --help)\n";
  options.demo = true;
  return RunHeadless(options);
}
