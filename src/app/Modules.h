#pragma once
// Backend modules: shared objects of ours that the program loads when a backend is first needed,
// so the libraries behind it (and theirs) are not mapped at start. A module is looked for next to
// the program first, then in the build folder it was made in (for tests and benchmarks run from
// the build tree). Each module exports two functions:
//   int  pf_<kind>_module_abi()                             the interface version it was built for
//   void pf_<kind>_module_create(std::unique_ptr<Device>&)  its device
// and a module whose version is not the program's is refused (one left from another build).
//
// Invariants: a module once loaded stays loaded for the life of the process (objects it made may
// be alive anywhere until exit); a module that cannot be found, loaded or recognised gives a reason
// naming the file and what failed, never a crash.
#include <memory>
#include <string>
#include <vector>

namespace pf::app {

// The folders a module is looked for in, in order.
std::vector<std::string> ModuleFolders();

class Module {
 public:
  // Loads `file` from the first of `folders` that has it; false with `error` set otherwise.
  bool Load(const std::string& file, const std::vector<std::string>& folders, std::string& error);
  // The address of `symbol`, or null with `error` set.
  void* Find(const std::string& symbol, std::string& error) const;
  const std::string& path() const { return path_; }

 private:
  void* handle_ = nullptr;  // not owned: never closed (see the invariants)
  std::string path_;
};

// Checks the interface version of a loaded module of `kind`; false with `error` set when it is
// missing or not `abi`.
bool ModuleMatches(const Module& module, const std::string& kind, int abi, std::string& error);

// Loads the module `file` of `kind` and makes its device; null with `error` set when it cannot be
// used. `loadedFrom` is set to the module's path on success.
template <typename Device>
std::unique_ptr<Device> LoadModuleDevice(const std::string& file, const std::string& kind, int abi,
                                         const std::vector<std::string>& folders,
                                         std::string& loadedFrom, std::string& error) {
  Module module;
  std::unique_ptr<Device> device;
  if (module.Load(file, folders, error) && ModuleMatches(module, kind, abi, error)) {
    using Create = void(std::unique_ptr<Device>&);
    if (void* create = module.Find("pf_" + kind + "_module_create", error))
      reinterpret_cast<Create*>(create)(device);
    if (!device && error.empty()) error = module.path() + " made no device";
  }
  if (device) loadedFrom = module.path();
  return device;
}

}  // namespace pf::app
