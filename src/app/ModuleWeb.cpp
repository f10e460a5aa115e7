/*
 * Passes web requests to an HTTP client device that the first Start loads. Start is the one entry
 * that loads; Cancel and Poll reach the client only when it exists. After a failed load Start
 * answers requests itself.
 */
#include "app/ModuleWeb.h"

#include "app/Modules.h"
#include "engine/backends/curl/CurlModule.h"
#include "platform/Log.h"

namespace pf::app {

ModuleWeb::ModuleWeb(std::vector<std::string> folders) : folders_(std::move(folders)) {}

const char* ModuleWeb::name() const {
  if (inner_) return inner_->name();
  return tried_ ? "null" : "curl (not loaded yet)";
}

bool ModuleWeb::Load() {
  if (tried_) return inner_ != nullptr;
  tried_ = true;
  std::string path, error;
  inner_ = LoadModuleDevice<WebDevice>(kWebModuleFile, "web", kWebModuleAbi, folders_, path, error);
  if (inner_) {
    log::Info("Web: HTTP client module " + path + " loaded");
    return true;
  }
  failure_ = "the HTTP client module cannot be used: " + error;
  log::Error("Web: " + failure_ + "; requests fail as offline");
  return false;
}

// Without a client the request is finished before Start returns, leaving nothing for Poll to carry
// on.
void ModuleWeb::Start(const web::RequestHandle& request) {
  if (Load())
    inner_->Start(request);
  else
    request->Finish(web::Result::kConnectionError, 0, failure_, "");
}

// With no inner device no request was handed on, so there is nothing to cancel.
void ModuleWeb::Cancel(const web::RequestHandle& request) {
  if (inner_) inner_->Cancel(request);
}

void ModuleWeb::Poll() {
  if (inner_) inner_->Poll();
}

std::unique_ptr<WebDevice> CreateModuleWeb() {
  return std::make_unique<ModuleWeb>(ModuleFolders());
}

}  // namespace pf::app
