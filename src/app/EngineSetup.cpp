#include "app/EngineSetup.h"

#include "ads/AdsComponents.h"
#include "core/CoreComponents.h"
#include "engine/audio/AudioService.h"
#include "engine/backends/bullet/BulletPhysics.h"
#include "engine/backends/sqlite/SqlitePreferences.h"
#include "level/LevelComponents.h"
#include "menu/MenuComponents.h"
#include "weapon/WeaponComponents.h"

namespace pf::app {

void AddGame(EngineDef& def) {
  def.components.push_back(RegisterCoreComponents);
  def.components.push_back(RegisterLevelComponents);
  def.components.push_back(RegisterWeaponComponents);
  def.components.push_back(RegisterMenuComponents);
  def.components.push_back(RegisterAdsComponents);
  def.scenarioVerbs.push_back(AddWeaponVerbs);
}

EngineDef HeadlessDef(const std::string& assetDir, const std::string& prefsPath) {
  EngineDef def;
  AddGame(def);
  def.physics = CreateBulletPhysics;
  def.soundFolder = assetDir + "/sounds";
  if (!prefsPath.empty())
    def.preferences = [prefsPath] { return SqlitePreferences::Open(prefsPath); };
  return def;
}

EngineDef DesktopDef(const std::string& assetDir, const std::string& prefsPath) {
  EngineDef def = HeadlessDef(assetDir, prefsPath);
  def.audio = [] { return CreateAudioBackend(true); };
  // A player in a window expects the terms and store links to open in the browser.
  def.systemUrlOpener = true;
  return def;
}

}  // namespace pf::app
