#pragma once
// RemoteServicesController: the analytics / remote-configuration services. For now it carries the
// readiness flag the revenue reporting of the ad slots reads; the SDK start, its readiness
// callback (which raises the flag on the SDK's worker thread) and the remote values come with the
// start-up work. Until then only tests and the scenario verb `services ready` raise it.
#include <atomic>

namespace pf {

class RemoteServicesController {
 public:
  // Written on the SDK's worker thread, read on the main thread.
  static inline std::atomic<bool> isServicesInitialized{false};
};

}  // namespace pf
