#pragma once
// What the web-request module (pf_web_curl, a shared object next to the program) exports, for the
// program that loads it (app/ModuleWeb.h; the contract is in app/Modules.h):
//   int  pf_web_module_abi()                              kWebModuleAbi of the build it came from
//   void pf_web_module_create(std::unique_ptr<WebDevice>&)  the HTTP client
// The module takes pf::FinishTooLarge from the program (cmake/ModuleExports.list), so its requests
// are logged in the program's log.
#include <memory>

#include "engine/web/WebDevice.h"

namespace pf {

// Changes whenever WebDevice.h, platform/Web.h's Request or this contract changes.
inline constexpr int kWebModuleAbi = 1;
inline constexpr const char* kWebModuleFile = "libpf_web_curl.so";

}  // namespace pf
