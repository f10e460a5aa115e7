#pragma once
// Ad slots on the simulated ad network, for tests: the network installed into a test world, and
// small readers of what the slots wrote.
#include <memory>
#include <string>
#include <string_view>

#include "engine/World.h"
#include "engine/ads/AdsService.h"
#include "engine/sim/AdNetworkSim.h"
#include "platform/Analytics.h"
#include "platform/Log.h"

namespace pf::test {

// Installs a simulated ad network into the current engine (the world names which one is meant).
inline AdNetworkSim& InstallAdNetwork(World&) {
  auto sim = std::make_unique<AdNetworkSim>();
  AdNetworkSim& network = *sim;
  AdsService::Current().Install(std::move(sim));
  return network;
}

inline int LogLines(std::string_view text) {
  int n = 0;
  for (const LogLine& l : log::Captured()) n += l.text == text;
  return n;
}

inline int Events(std::string_view name) {
  int n = 0;
  for (const analytics::Event& e : analytics::Captured()) n += e.name == name;
  return n;
}

inline int Loads(const AdNetworkSim& net, std::string_view unit) {
  int n = 0;
  for (const auto& l : net.loads()) n += l.unitId == unit;
  return n;
}

inline bool OnScreen(const AdNetworkSim& net, ads::Format f) {
  auto s = net.onScreen();
  return s && s->format == f;
}

}  // namespace pf::test
