#pragma once
// DeviceCheck: lowers the screen resolution on small Android phones with little memory, so they
// keep a playable frame rate; reports the screen diagonal of every such phone.
// Owns: nothing. Callbacks: Awake (the whole check runs once per created copy).
// Invariant: the resolution changes only on Android, below 2048 MB, at 6.5 inches or less and at
// an aspect of 3:2 or wider.
#include <optional>

#include "platform/Component.h"

namespace pf {

class DeviceCheck : public Component {
  PF_COMPONENT(DeviceCheck)
 public:
  // Set to this copy when empty.
  Ref<DeviceCheck> instance;
  int deviceMemNeeded = 0;
  int deviceMem = 0;

  static constexpr int kMemoryNeededMB = 2048;
  static constexpr float kLargestSmallScreenInches = 6.5f;

  struct Resolution {
    int width;
    int height;
    bool operator==(const Resolution&) const = default;
  };
  // The lowered full-screen resolution for a camera aspect (width / height); none below 3:2.
  static std::optional<Resolution> ResolutionForAspect(double aspect);
  // Screen diagonal in inches, in single precision as the device reports it.
  static float ScreenInches(int width, int height, float dpi);

  void Awake() override;

  static void Describe(TypeBuilder<DeviceCheck>& t) {
    t.Field("instance", &DeviceCheck::instance)
        .Field("deviceMemNeeded", &DeviceCheck::deviceMemNeeded)
        .Field("deviceMem", &DeviceCheck::deviceMem);
  }
};

}  // namespace pf
