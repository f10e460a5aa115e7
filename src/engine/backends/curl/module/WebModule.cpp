// The HTTP client as a module of its own, loaded by the program when the first web request starts
// (app/ModuleWeb.h), so libcurl and its TLS, name and compression libraries are not mapped before.
#include "engine/backends/curl/CurlModule.h"
#include "engine/backends/curl/CurlWeb.h"

extern "C" __attribute__((visibility("default"))) int pf_web_module_abi() {
  return pf::kWebModuleAbi;
}

extern "C" __attribute__((visibility("default"))) void pf_web_module_create(
    std::unique_ptr<pf::WebDevice>& out) {
  out = pf::CreateCurlWeb();
}
