/*
 * Finds backend shared objects on disk, opens them and checks their interface version. The list
 * from ModuleFolders goes to Module::Load, whose handle Find then uses; ModuleMatches must accept
 * the version before the module's create function is called.
 */
#include "app/Modules.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace pf::app {

std::vector<std::string> ModuleFolders() {
  std::vector<std::string> folders;
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) folders.push_back(exe.parent_path().string());
#ifdef PF_MODULE_DIR
  // A program run from the build folder would otherwise have it listed twice.
  if (folders.empty() || folders.front() != PF_MODULE_DIR) folders.emplace_back(PF_MODULE_DIR);
#endif
  return folders;
}

bool Module::Load(const std::string& file, const std::vector<std::string>& folders,
                  std::string& error) {
  std::string looked;
  for (const std::string& folder : folders) {
    const std::string path = (std::filesystem::path(folder) / file).string();
    std::error_code ec;
    // Only a missing file moves the search on; one that is there but does not load ends it below.
    if (!std::filesystem::is_regular_file(path, ec)) {
      looked += (looked.empty() ? "" : ", ") + folder;
      continue;
    }
    // Drops any older error, so the text read after a failure belongs to this dlopen.
    dlerror();
    // RTLD_NOW makes an unresolved symbol fail here, with a reason, instead of at some later call.
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
      const char* why = dlerror();
      error = path + " cannot be loaded: " + (why ? why : "unknown reason");
      return false;
    }
    path_ = path;
    return true;
  }
  error = file + " is not in " + (looked.empty() ? std::string("any folder") : looked);
  return false;
}

void* Module::Find(const std::string& symbol, std::string& error) const {
  if (!handle_) {
    error = "no module loaded";
    return nullptr;
  }
  dlerror();
  void* address = dlsym(handle_, symbol.c_str());
  if (!address) error = path_ + " has no " + symbol;
  return address;
}

bool ModuleMatches(const Module& module, const std::string& kind, int abi, std::string& error) {
  void* found = module.Find("pf_" + kind + "_module_abi", error);
  if (!found) return false;
  // dlsym gives no type, so the export must really be an int function without arguments.
  const int version = reinterpret_cast<int (*)()>(found)();
  if (version == abi) return true;
  error = module.path() + " is from another build (interface " + std::to_string(version) +
          ", this program needs " + std::to_string(abi) + ")";
  return false;
}

}  // namespace pf::app
