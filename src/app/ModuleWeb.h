#pragma once
// ModuleWeb: the web-request device of the desktop game. The HTTP client module (pf_web_curl) is
// loaded when the first request starts, not at start: libcurl maps two dozen libraries of its own
// (TLS, Kerberos, LDAP, SSH) and a session may make no request at all.
//
// Invariants: the module is tried once; when it cannot be loaded the reason is logged once and
// every request ends at once with a connection error giving that reason, as on a device that is
// offline.
#include <memory>
#include <string>
#include <vector>

#include "engine/web/WebDevice.h"

namespace pf::app {

class ModuleWeb final : public WebDevice {
 public:
  explicit ModuleWeb(std::vector<std::string> folders);
  const char* name() const override;
  void Start(const web::RequestHandle& request) override;
  void Cancel(const web::RequestHandle& request) override;
  void Poll() override;
  bool loaded() const { return inner_ != nullptr; }

 private:
  bool Load();

  std::vector<std::string> folders_;
  bool tried_ = false;
  std::string failure_;
  std::unique_ptr<WebDevice> inner_;
};

// The device for an engine definition (`def.web = CreateModuleWeb`).
std::unique_ptr<WebDevice> CreateModuleWeb();

}  // namespace pf::app
