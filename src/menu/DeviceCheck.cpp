#include "menu/DeviceCheck.h"

#include <cmath>

#include "platform/Analytics.h"
#include "platform/Camera.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace pf {

std::optional<DeviceCheck::Resolution> DeviceCheck::ResolutionForAspect(double aspect) {
  if (aspect >= 1.77) return Resolution{960, 540};
  if (aspect >= 1.666) return Resolution{800, 480};
  if (aspect >= 1.5) return Resolution{480, 320};
  return std::nullopt;
}

float DeviceCheck::ScreenInches(int width, int height, float dpi) {
  const float w = static_cast<float>(width) / dpi;
  const float h = static_cast<float>(height) / dpi;
  return std::sqrt(w * w + h * h);
}

void DeviceCheck::Awake() {
  if (!instance.valid()) instance = RefTo(this);
  scene::DontDestroyOnLoad(gameObject());
  deviceMemNeeded = kMemoryNeededMB;
  DeviceFacts& device = Device();
  deviceMem = device.systemMemoryMB;
  if (deviceMem >= deviceMemNeeded || device.platform != "Android") return;
  if (device.dpi <= 0.0f || device.screenWidth <= 0 || device.screenHeight <= 0) {
    // Some devices report no dpi; a size measured from it would be infinite, so neither report
    // it nor pick a resolution by it.
    log::Info("Device check skipped: screen size unknown");
    return;
  }
  const float inches = ScreenInches(device.screenWidth, device.screenHeight, device.dpi);
  analytics::LogEvent("Device_Screen_Size", {{"Screen", static_cast<double>(inches)}});
  if (inches > kLargestSmallScreenInches) return;
  // Without a main camera yet, the screen's own aspect is what that camera would have.
  const Camera* camera = Camera::main();
  const float aspect =
      camera ? camera->aspect()
             : static_cast<float>(device.screenWidth) / static_cast<float>(device.screenHeight);
  if (std::optional<Resolution> r = ResolutionForAspect(static_cast<double>(aspect))) {
    device.screenWidth = r->width;
    device.screenHeight = r->height;
    device.fullScreen = true;
  }
}

}  // namespace pf
