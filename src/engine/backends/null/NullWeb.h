#pragma once
// NullWeb: a build without a network. Every request ends with a connection error at the next
// frame, as on a device that is offline.
#include <vector>

#include "engine/web/WebDevice.h"

namespace pf {

class NullWeb final : public WebDevice {
 public:
  const char* name() const override { return "null"; }
  void Start(const web::RequestHandle& request) override { pending_.push_back(request); }
  void Cancel(const web::RequestHandle&) override {}
  void Poll() override {
    std::vector<web::RequestHandle> ending;
    ending.swap(pending_);
    for (auto& r : ending) r->Finish(web::Result::kConnectionError, 0, "no network", "");
  }

 private:
  std::vector<web::RequestHandle> pending_;
};

}  // namespace pf
