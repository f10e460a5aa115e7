#include "app/AppOptions.h"

#include <filesystem>

namespace pf::app {

namespace {
std::string DefaultAssetDir() {
#ifdef PF_ASSET_DIR
  if (std::filesystem::is_directory(PF_ASSET_DIR)) return PF_ASSET_DIR;
#endif
  return "assets";
}
}  // namespace

const char* AppUsage() {
  return "usage: pinecrest [options]\n"
         "  (no options)     the desktop game when a display is present, else the headless demo\n"
         "  --headless       run a scenario script headless (from --script or standard input)\n"
         "  --script FILE    the scenario script to run (implies --headless)\n"
         "  --demo           run the shipped demo scenario and print a summary\n"
         "  --validate       check every scene and template file; exit code 1 on any error\n"
         "  --assets DIR     the asset folder (default: the build's assets folder)\n"
         "  --data DIR       the folder of the preference store (default ./pinecrest-data)\n"
         "  --log            echo the game log to standard error\n"
         "  --help           this text\n"
         "Scenario verbs: docs/scenario.md\n";
}

bool ParseAppOptions(const std::vector<std::string>& args, AppOptions& out, std::string& error) {
  out = AppOptions{};
  out.assetDir = DefaultAssetDir();
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      into = args[++i];
      return true;
    };
    if (a == "--help" || a == "-h") {
      out.mode = AppMode::kHelp;
    } else if (a == "--headless") {
      if (out.mode == AppMode::kDefault) out.mode = AppMode::kHeadless;
    } else if (a == "--script") {
      if (!value(out.scriptPath)) return false;
      if (out.mode == AppMode::kDefault) out.mode = AppMode::kHeadless;
    } else if (a == "--demo") {
      out.demo = true;
    } else if (a == "--validate") {
      if (out.mode != AppMode::kHelp) out.mode = AppMode::kValidate;
    } else if (a == "--assets") {
      if (!value(out.assetDir)) return false;
    } else if (a == "--data") {
      if (!value(out.dataDir)) return false;
    } else if (a == "--log") {
      out.echoLog = true;
    } else {
      error = "unknown option '" + a + "'";
      return false;
    }
  }
  if (out.demo && out.mode == AppMode::kDefault) out.mode = AppMode::kHeadless;
  return true;
}

}  // namespace pf::app
