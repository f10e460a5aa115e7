#include "app/EngineSetup.h"

#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "ads/AdsComponents.h"
#include "app/ModuleVideo.h"
#include "app/ModuleWeb.h"
#include "core/CoreComponents.h"
#include "engine/audio/AudioService.h"
#include "engine/backends/bullet/BulletPhysics.h"
#include "engine/backends/jpeg/JpegCodec.h"
#ifdef PF_HAVE_DESKTOP
#include "engine/backends/sdl/SdlClipboard.h"
#endif
#include "engine/backends/sqlite/SqlitePreferences.h"
#include "engine/scenefile/SceneLoader.h"
#include "engine/sim/AdNetworkSim.h"
#include "engine/sim/ConsentSim.h"
#include "engine/sim/RemoteConfigSim.h"
#include "engine/sim/ReviewSim.h"
#include "engine/web/WebSettings.h"
#include "level/LevelComponents.h"
#include "menu/MenuComponents.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "promo/PromoComponents.h"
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
  def.components.push_back(RegisterPromoComponents);
  def.scenarioVerbs.push_back(AddWeaponVerbs);
  def.scenarioVerbs.push_back(AddServicesVerbs);
  def.scenarioVerbs.push_back(AddConsentFlowVerbs);
  def.scenarioVerbs.push_back(AddLaunchVerbs);
}

namespace {
// The text of a settings file; none when there is no such file.
std::optional<std::string> ReadSettingsFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}
}  // namespace

std::unique_ptr<AdsDevice> SimulatedAdNetwork(const std::string& assetDir, bool playerCloses) {
  auto network = std::make_unique<AdNetworkSim>();
  network->SetAutoClose(!playerCloses);
  const std::string path = assetDir + "/settings/ad-network.json";
  const std::optional<std::string> text = ReadSettingsFile(path);
  if (!text) return network;  // every unit fills with the defaults
  AdNetworkSettings settings;
  std::string error;
  if (ParseAdNetworkSettings(*text, path, settings, error)) {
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
  const std::optional<std::string> text = ReadSettingsFile(path);
  if (!text) return server;  // no values: every key reads empty
  RemoteConfigSettings settings;
  std::string error;
  if (ParseRemoteConfigSettings(*text, path, settings, error)) {
    server->SetSettings(std::move(settings));
  } else {
    log::Error("Remote configuration settings: " + error + "; the server has no values");
  }
  return server;
}

std::unique_ptr<ConsentDevice> SimulatedConsent(const std::string& assetDir) {
  auto server = std::make_unique<ConsentSim>();
  const std::string path = assetDir + "/settings/consent.json";
  const std::optional<std::string> text = ReadSettingsFile(path);
  if (!text) return server;  // outside the area: consent not required
  std::string error;
  if (!ParseConsentSettings(*text, path, server->settings(), error))
    log::Error("Consent settings: " + error + "; consent is not required");
  return server;
}

EngineDef HeadlessDef(const std::string& assetDir, const std::string& prefsPath) {
  EngineDef def;
  AddGame(def);
  def.physics = CreateBulletPhysics;
  def.soundFolder = assetDir + "/sounds";
  def.ads = [assetDir] { return SimulatedAdNetwork(assetDir, false); };
  def.remote = [assetDir] { return SimulatedRemoteConfig(assetDir); };
  def.consent = [assetDir] { return SimulatedConsent(assetDir); };
  // Headless runs stay off the network so they repeat: requests fail as offline unless a script
  // serves them (the web verbs) or the runner is asked for the network.
  def.images = CreateJpegCodec;
  def.webAddresses = LoadWebSettings(assetDir + "/settings/web.json");
  def.video = CreateModuleVideo;
  def.review = [] { return std::make_unique<ReviewSim>(); };
  def.videoFolder = assetDir + "/videos";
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
  def.web = CreateModuleWeb;
  // The platform's permission dialog waits for the player.
  def.permissionAnswer = PermissionAnswer::kAsk;
#ifdef PF_HAVE_DESKTOP
  def.clipboard = desktop::CreateSdlClipboard;
#endif
  return def;
}

bool RegisterGameScenes(World& world, const std::string& assetDir) {
  if (RegisterSceneFiles(world, assetDir) > 0) return true;
  std::cerr << "pinecrest: no scene files in " << assetDir << "/scenes\n";
  return false;
}

}  // namespace pf::app
