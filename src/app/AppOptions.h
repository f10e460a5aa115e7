#pragma once
// The command line of the pinecrest executable.
#include <string>
#include <vector>

namespace pf::app {

enum class AppMode { kDefault, kHeadless, kValidate, kHelp };

struct AppOptions {
  AppMode mode = AppMode::kDefault;
  bool demo = false;
  std::string scriptPath;  // "" = standard input
  std::string assetDir;
  std::string dataDir = "./pinecrest-data";
  bool echoLog = false;
};

// False with a message for an unknown option or a missing value.
bool ParseAppOptions(const std::vector<std::string>& args, AppOptions& out, std::string& error);
const char* AppUsage();

}  // namespace pf::app
