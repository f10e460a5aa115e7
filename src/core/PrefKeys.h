#pragma once
// The one catalogue of every key the game keeps in the preference store: its name, value type and
// the default its owning component writes when the key is absent. Components name keys only
// through these constants, so a key's text exists once in the code.
//
// Reads of an absent key return the absent value of its type (0, 0.0, empty); a component that
// needs another start value checks HasKey and calls WriteDefault. Keys are never deleted.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace pf::prefs {

enum class PrefType { kInt, kFloat, kText };

// A key of value type T (int32_t, float or std::string_view for texts).
template <class T>
struct PrefKey {
  std::string_view name;
  bool hasDefault = false;  // some component writes `defaultValue` when the key is absent
  T defaultValue{};
  bool savesDefault = false;  // that writer flushes the store right after the default
};

using IntKey = PrefKey<int32_t>;
using FloatKey = PrefKey<float>;
using TextKey = PrefKey<std::string_view>;

constexpr IntKey Int(std::string_view n) {
  return {n};
}
constexpr IntKey Int(std::string_view n, int32_t d, bool save = false) {
  return {n, true, d, save};
}

// Level progress.
inline constexpr IntKey kCurrentLevel = Int("currentlevel");
inline constexpr IntKey kCurrentLevelCity = Int("currentlevelCity");
inline constexpr IntKey kUnlockLevels = Int("unlocklevels", 1);
inline constexpr IntKey kUnlockLevelsCity = Int("unlocklevelsCity", 1);
inline constexpr IntKey kUnlockLevel = Int("unlocklevel", 1);
inline constexpr IntKey kGameGround = Int("GameGround", 0);
inline constexpr IntKey kGameCity = Int("GameCity", 0);
inline constexpr IntKey kStatus = Int("status");
inline constexpr IntKey kOpenGround = Int("OpenGround");
inline constexpr IntKey kModernCity = Int("ModernCity");
inline constexpr IntKey kModernCityUnlocked = Int("ModernCityUnlocked", 0, true);

// Coins and daily reward. The "LastOpenedTime" default is "now minus one day", computed by its
// writer, so it carries no constant default here.
inline constexpr IntKey kCoins = Int("Coins", 0, true);
inline constexpr TextKey kLastOpenedTime{"LastOpenedTime"};
inline constexpr IntKey kRewardDayCount = Int("RewardDayCount", 0);

// Settings, first-run gates and menus.
inline constexpr IntKey kSU = Int("SU", 1);
inline constexpr IntKey kPrivacyPolicy = Int("PrivacyPolicy", 0);
inline constexpr IntKey kRateUsRingsSet = Int("RateUsRingsSet");
inline constexpr IntKey kRHome = Int("RHome", 0);
inline constexpr IntKey kIsNotificationShown = Int("IsNotificationShown");
inline constexpr IntKey kNextGameIndex = Int("NextGameIndex");
// How far the view turns for a mouse movement, as a multiple of the movement's own angle (the
// settings drawer's slider; read by the level's touch controls).
inline constexpr FloatKey kAimSensitivity{"AimSensitivity", true, 1.0f};
// 1 once the first-shot hint of open-ground level 1 has been shown.
inline constexpr IntKey kFirstShotHintShown = Int("FirstShotHintShown", 0);

// Remote switches, copied from the remote configuration.
inline constexpr IntKey kLaunchAdStatusInRemoteConfig = Int("LaunchAdStatusInRemoteConfig", 1);
inline constexpr IntKey kLaunchAdTimeoutInRemoteConfig = Int("LaunchAdTimeoutInRemoteConfig", 15);
inline constexpr IntKey kAppResumeAppOpenAdStatusInRemoteConfig =
    Int("AppResumeAppOpenAdStatusInRemoteConfig", 1);
inline constexpr IntKey kCrossPromotionRemoteConfig = Int("CrossPromotionRemoteConfig");
inline constexpr IntKey kRateUsRemoteConfig = Int("RateUsRemoteConfig");

// Ads and rewards.
inline constexpr FloatKey kAdsCache{"AdsCache"};
inline constexpr IntKey kVideoAddClosed = Int("VideoAddClosed");
inline constexpr IntKey kInGameAd = Int("inGameAd");
inline constexpr IntKey kLaunchAdTimeout = Int("LaunchAdTimeout", 10);

// One row of the catalogue, for dumps and tests.
struct PrefKeyInfo {
  std::string_view name;
  PrefType type;
  bool hasDefault;
  std::string defaultText;  // the default as written, "-" when none is ever written
  bool savesDefault;
};
std::span<const PrefKeyInfo> Catalogue();
const PrefKeyInfo* FindKey(std::string_view name);

// Typed access to pf::Prefs().
int32_t GetInt(const IntKey& key);
void SetInt(const IntKey& key, int32_t value);
float GetFloat(const FloatKey& key);  // the key's default (0.0 without one) when absent
void SetFloat(const FloatKey& key, float value);
std::string GetText(const TextKey& key);
void SetText(const TextKey& key, std::string_view value);
bool HasKeyNamed(std::string_view name);
template <class T>
bool HasKey(const PrefKey<T>& key) {
  return HasKeyNamed(key.name);
}
// Writes the key's default when the key is absent (and saves when its writer saves); true when it
// wrote. A key without a default is left alone.
bool WriteDefault(const IntKey& key);
// Flushes the store to the device; false when the device write failed (the store logs it).
bool Save();

// Environments. Level scenes decide the environment from the active scene's name: the open-ground
// level scene by its name, every other level scene is the city.
enum class Environment { kOpenGround, kCity };
Environment EnvironmentOfScene(std::string_view sceneName);
Environment CurrentEnvironment();  // from the active scene's name

// A fact kept once per environment.
struct EnvPair {
  IntKey openGround;
  IntKey city;
  constexpr const IntKey& For(Environment env) const {
    return env == Environment::kOpenGround ? openGround : city;
  }
};
inline constexpr EnvPair kCurrentLevelPair{kCurrentLevel, kCurrentLevelCity};
inline constexpr EnvPair kUnlockLevelsPair{kUnlockLevels, kUnlockLevelsCity};
inline constexpr EnvPair kCompletedPair{kGameGround, kGameCity};

}  // namespace pf::prefs
