#pragma once
// Facts about the device the game runs on. Headless runs and tests set them; the desktop front end
// fills the screen size from its window.
#include <cstdint>
#include <optional>
#include <string>

namespace pf {

enum class NetworkReachability { kNotReachable, kViaCarrier, kViaLocalArea };

struct DeviceFacts {
  int screenWidth = 1280;
  int screenHeight = 720;
  bool fullScreen = true;
  float dpi = 160.0f;
  int systemMemoryMB = 4096;
  std::string deviceModel = "Desktop";
  std::string operatingSystem = "Linux";
  std::string platform = "Android";
  // The identifier the platform gives this device (stable across runs).
  std::string uniqueIdentifier = "4f1c9e27a8d35b60c2e1f7a94d0b6c38";
  NetworkReachability reachability = NetworkReachability::kViaLocalArea;
  std::string persistentDataPath = ".";
  int sleepTimeout = -2;  // -1 never sleep, -2 system setting
  // The device's wall clock held at an instant (UTC ticks of 100 ns since 0001-01-01), so runs
  // that read the date repeat; unset: the system clock.
  std::optional<int64_t> pinnedClockTicks;
};

// The world's device facts (settable).
DeviceFacts& Device();

}  // namespace pf
