/*
 * Lists the preference keys as printable rows and gives typed access to the store behind Prefs().
 * Getters and setters hand over the key's name, and the default matters only to GetFloat,
 * WriteDefault and the catalogue. Setters do not flush; Save does, as does WriteDefault for a key
 * that asks for it. The last two functions tell open ground from city by scene name.
 */
#include "core/PrefKeys.h"

#include <sstream>
#include <vector>

#include "core/Scenes.h"
#include "platform/Scene.h"
#include "platform/Services.h"

namespace pf::prefs {
namespace {

PrefKeyInfo Row(const IntKey& k) {
  return {k.name, PrefType::kInt, k.hasDefault, k.hasDefault ? std::to_string(k.defaultValue) : "-",
          k.savesDefault};
}
// Stream formatting keeps the text short: 1.0f gives "1", where std::to_string would give
// "1.000000".
std::string FloatText(float v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

PrefKeyInfo Row(const FloatKey& k) {
  return {k.name, PrefType::kFloat, k.hasDefault, k.hasDefault ? FloatText(k.defaultValue) : "-",
          k.savesDefault};
}
// The key's own default is not read: the caller describes one that is computed at run time, as for
// kLastOpenedTime.
PrefKeyInfo Row(const TextKey& k, std::string_view computedDefault, bool saves) {
  return {k.name, PrefType::kText, true, std::string(computedDefault), saves};
}

// Rows are listed by hand: a key left out here still works in the store, but FindKey returns null
// for it.
std::vector<PrefKeyInfo> BuildCatalogue() {
  return {
      Row(kCurrentLevel),
      Row(kCurrentLevelCity),
      Row(kUnlockLevels),
      Row(kUnlockLevelsCity),
      Row(kUnlockLevel),
      Row(kGameGround),
      Row(kGameCity),
      Row(kStatus),
      Row(kOpenGround),
      Row(kModernCity),
      Row(kModernCityUnlocked),
      Row(kCoins),
      Row(kLastOpenedTime, "now minus one day", true),
      Row(kRewardDayCount),
      Row(kSU),
      Row(kPrivacyPolicy),
      Row(kRateUsRingsSet),
      Row(kRHome),
      Row(kIsNotificationShown),
      Row(kNextGameIndex),
      Row(kAimSensitivity),
      Row(kFirstShotHintShown),
      Row(kLaunchAdStatusInRemoteConfig),
      Row(kLaunchAdTimeoutInRemoteConfig),
      Row(kAppResumeAppOpenAdStatusInRemoteConfig),
      Row(kCrossPromotionRemoteConfig),
      Row(kRateUsRemoteConfig),
      Row(kAdsCache),
      Row(kVideoAddClosed),
      Row(kInGameAd),
      Row(kLaunchAdTimeout),
  };
}

}  // namespace

std::span<const PrefKeyInfo> Catalogue() {
  // Built on the first call and kept until exit, so spans and FindKey's pointers stay valid.
  static const std::vector<PrefKeyInfo> rows = BuildCatalogue();
  return rows;
}

const PrefKeyInfo* FindKey(std::string_view name) {
  for (const PrefKeyInfo& row : Catalogue())
    if (row.name == name) return &row;
  return nullptr;
}

int32_t GetInt(const IntKey& key) {
  // The default is not passed on: kUnlockLevels reads 0, not 1, until a value has been stored.
  return Prefs().GetInt(key.name);
}
void SetInt(const IntKey& key, int32_t value) {
  Prefs().SetInt(key.name, value);
}
float GetFloat(const FloatKey& key) {
  return Prefs().GetFloat(key.name, key.hasDefault ? key.defaultValue : 0.0f);
}
void SetFloat(const FloatKey& key, float value) {
  Prefs().SetFloat(key.name, value);
}
std::string GetText(const TextKey& key) {
  return Prefs().GetString(key.name);
}
void SetText(const TextKey& key, std::string_view value) {
  Prefs().SetString(key.name, value);
}
bool HasKeyNamed(std::string_view name) {
  return Prefs().HasKey(name);
}

bool WriteDefault(const IntKey& key) {
  // Presence decides, not value, so a stored 0 is kept.
  if (!key.hasDefault || Prefs().HasKey(key.name)) return false;
  Prefs().SetInt(key.name, key.defaultValue);
  if (key.savesDefault) Prefs().Save();
  return true;
}

bool Save() {
  return Prefs().Save();
}

Environment EnvironmentOfScene(std::string_view sceneName) {
  // Any other name, a menu scene's or an empty one included, counts as city.
  return sceneName == scenes::kOpenGroundLevelName ? Environment::kOpenGround : Environment::kCity;
}

Environment CurrentEnvironment() {
  return EnvironmentOfScene(scene::ActiveSceneName());
}

}  // namespace pf::prefs
