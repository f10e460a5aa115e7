#include "app/EngineSetup.h"

#include <fstream>
#include <sstream>

#include "ads/AdsComponents.h"
#include "core/CoreComponents.h"
#include "engine/audio/AudioService.h"
#include "engine/backends/bullet/BulletPhysics.h"
#include "engine/backends/sqlite/SqlitePreferences.h"
#include "engine/sim/AdNetworkSim.h"
#include "engine/sim/RemoteConfigSim.h"
#include "level/LevelComponents.h"
#include "menu/MenuComponents.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "services/ServicesComponents.h"
#include "weapon/WeaponComponents.h"

namespace pf::app {

void AddGame(EngineDef& def) {
  def.components.push_back(RegisterCoreComponents);
  def.components.push_back(RegisterLevelComponents);
  def.components.push_back(RegisterWeaponComponents);
  def.components.push_back(RegisterMenuComponents);
  def.components.push_back(RegisterAdsComponents);
  def.components.push_back(RegisterServicesComponents);
  def.scenarioVerbs.push_back(AddWeaponVerbs);
  def.scenarioVerbs.push_back(AddServicesVerbs);
}

std::unique_ptr<AdsDevice> SimulatedAdNetwork(const std::string& assetDir, bool playerCloses) {
  auto network = std::make_unique<AdNetworkSim>();
  network->SetAutoClose(!playerCloses);
  const std::string path = assetDir + "/settings/ad-network.json";
  std::ifstream in(path);
  if (!in) return network;  // every unit fills with the defaults
  std::stringstream text;
  text << in.rdbuf();
  AdNetworkSettings settings;
  std::string error;
  if (ParseAdNetworkSettings(text.str(), path, settings, error)) {
    network->SetSettings(std::move(settings));
  } else {
    log::Error("Ad network settings: " + error + "; every unit fills with the defaults");
  }
  return network;
}

std::unique_ptr<RemoteConfigDevice> SimulatedRemoteConfig(const std::string& assetDir) {
  auto server = std::make_unique<RemoteConfigSim>();
  server->SetRealTime([] { return Time::realtimeSinceStartup(); });
  const std::string path = assetDir + "/settings/remote-config.json";
  std::ifstream in(path);
  if (!in) return server;  // no values: every key reads empty
  std::stringstream text;
  text << in.rdbuf();
  RemoteConfigSettings settings;
  std::string error;
  if (ParseRemoteConfigSettings(text.str(), path, settings, error)) {
    server->SetSettings(std::move(settings));
  } else {
    log::Error("Remote configuration settings: " + error + "; the server has no values");
  }
  return server;
}

EngineDef HeadlessDef(const std::string& assetDir, const std::string& prefsPath) {
  EngineDef def;
  AddGame(def);
  def.physics = CreateBulletPhysics;
  def.soundFolder = assetDir + "/sounds";
  def.ads = [assetDir] { return SimulatedAdNetwork(assetDir, false); };
  def.remote = [assetDir] { return SimulatedRemoteConfig(assetDir); };
  if (!prefsPath.empty())
    def.preferences = [prefsPath] { return SqlitePreferences::Open(prefsPath); };
  return def;
}

EngineDef DesktopDef(const std::string& assetDir, const std::string& prefsPath) {
  EngineDef def = HeadlessDef(assetDir, prefsPath);
  def.audio = [] { return CreateAudioBackend(true); };
  // In the window a shown ad stays until the player closes it.
  def.ads = [assetDir] { return SimulatedAdNetwork(assetDir, true); };
  // A player in a window expects the terms and store links to open in the browser.
  def.systemUrlOpener = true;
  return def;
}

}  // namespace pf::app
