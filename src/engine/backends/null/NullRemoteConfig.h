#pragma once
// NullRemoteConfig: a build without remote services. The dependencies are reported unavailable,
// and a fetch asked for anyway fails with the reason "error".
#include "engine/remote/RemoteConfigDevice.h"

namespace pf {

class NullRemoteConfig final : public RemoteConfigDevice {
 public:
  const char* name() const override { return "null"; }
  remote::DependencyStatus CheckDependencies() override {
    return remote::DependencyStatus::kUnavailableOther;
  }
  FetchAnswer Fetch(int64_t, int64_t) override { return FetchAnswer{}; }
};

}  // namespace pf
