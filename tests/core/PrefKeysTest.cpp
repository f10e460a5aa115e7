// The key catalogue: every key once, with the type and default its writer uses; typed access; the
// environment pair chosen by the level scene's name.
#include "core/PrefKeys.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "TestWorld.h"
#include "core/Scenes.h"
#include "platform/Services.h"

namespace pf::prefs {
namespace {

// Fixes the whole catalogue: equal sizes and a match for each row mean that a key added, removed
// or renamed there needs the same change here.
TEST(PrefKeys, CatalogueRows) {
  // A default of "-" means the key has none. Defaults are compared as the catalogue's text, which
  // need not be a literal value: LastOpenedTime holds a description of how its default is worked
  // out.
  const struct {
    const char* name;
    PrefType type;
    const char* defaultText;
    bool saves;
  } rows[] = {
      {"currentlevel", PrefType::kInt, "-", false},
      {"currentlevelCity", PrefType::kInt, "-", false},
      {"unlocklevels", PrefType::kInt, "1", false},
      {"unlocklevelsCity", PrefType::kInt, "1", false},
      {"unlocklevel", PrefType::kInt, "1", false},
      {"GameGround", PrefType::kInt, "0", false},
      {"GameCity", PrefType::kInt, "0", false},
      {"status", PrefType::kInt, "-", false},
      {"OpenGround", PrefType::kInt, "-", false},
      {"ModernCity", PrefType::kInt, "-", false},
      {"ModernCityUnlocked", PrefType::kInt, "0", true},
      {"Coins", PrefType::kInt, "0", true},
      {"LastOpenedTime", PrefType::kText, "now minus one day", true},
      {"RewardDayCount", PrefType::kInt, "0", false},
      {"SU", PrefType::kInt, "1", false},
      {"PrivacyPolicy", PrefType::kInt, "0", false},
      {"RateUsRingsSet", PrefType::kInt, "-", false},
      {"RHome", PrefType::kInt, "0", false},
      {"IsNotificationShown", PrefType::kInt, "-", false},
      {"NextGameIndex", PrefType::kInt, "-", false},
      {"AimSensitivity", PrefType::kFloat, "1", false},
      {"FirstShotHintShown", PrefType::kInt, "0", false},
      {"LaunchAdStatusInRemoteConfig", PrefType::kInt, "1", false},
      {"LaunchAdTimeoutInRemoteConfig", PrefType::kInt, "15", false},
      {"AppResumeAppOpenAdStatusInRemoteConfig", PrefType::kInt, "1", false},
      {"CrossPromotionRemoteConfig", PrefType::kInt, "-", false},
      {"RateUsRemoteConfig", PrefType::kInt, "-", false},
      {"AdsCache", PrefType::kFloat, "-", false},
      {"VideoAddClosed", PrefType::kInt, "-", false},
      {"inGameAd", PrefType::kInt, "-", false},
      {"LaunchAdTimeout", PrefType::kInt, "10", false},
  };
  EXPECT_EQ(Catalogue().size(), std::size(rows));
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    const PrefKeyInfo* info = FindKey(r.name);
    // Asserted because the checks after it read through the pointer.
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->type, r.type);
    EXPECT_EQ(info->defaultText, r.defaultText);
    EXPECT_EQ(info->hasDefault, std::string(r.defaultText) != "-");
    EXPECT_EQ(info->savesDefault, r.saves);
  }
  // insert reports false in second when the name is already there, so a repeated key is named in
  // the failure.
  std::set<std::string_view> names;
  for (const PrefKeyInfo& row : Catalogue()) EXPECT_TRUE(names.insert(row.name).second) << row.name;
  EXPECT_EQ(FindKey("coins"), nullptr) << "keys are case-sensitive";
}

// The steps build on each other in one store: absent, default written, value set, default refused.
// They need a world that starts without these keys.
TEST(PrefKeys, TypedAccessAndDefaults) {
  test::TestWorld w;
  EXPECT_EQ(GetInt(kCoins), 0) << "absent reads as 0 before any default";
  // Also shows that the read above did not create the key, which would have kept the default from
  // being written.
  EXPECT_FALSE(HasKey(kCoins));
  EXPECT_TRUE(WriteDefault(kCoins));
  EXPECT_TRUE(HasKey(kCoins));
  SetInt(kCoins, 40);
  EXPECT_FALSE(WriteDefault(kCoins)) << "a present key keeps its value";
  // Reads through the plain store by the key's text, which proves that the typed access writes
  // under the catalogue's name and keeps no copy of its own.
  EXPECT_EQ(Prefs().GetInt("Coins"), 40);

  // The catalogue row for this key has "-" as its default, so the call must report false and leave
  // the key absent.
  EXPECT_FALSE(WriteDefault(kStatus)) << "no default is ever written for this key";
  EXPECT_FALSE(HasKey(kStatus));

  EXPECT_TRUE(WriteDefault(kLaunchAdTimeoutInRemoteConfig));
  // The default is kept as the text "15" in the catalogue and must arrive in the store as a
  // number.
  EXPECT_EQ(GetInt(kLaunchAdTimeoutInRemoteConfig), 15);

  EXPECT_EQ(GetFloat(kAdsCache), 0.0f);
  // 0.25 has an exact binary form, so comparing floats for equality is sound here.
  SetFloat(kAdsCache, 0.25f);
  EXPECT_EQ(Prefs().GetFloat("AdsCache"), 0.25f);
  EXPECT_EQ(GetText(kLastOpenedTime), "");
  // This is the Unix epoch as a time stamp. It is stored as text, so all its digits and the sign
  // must come back unchanged.
  SetText(kLastOpenedTime, "-8602016068854775808");
  EXPECT_EQ(Prefs().GetString("LastOpenedTime"), "-8602016068854775808");
}

// The name must match exactly to select the open ground: a capital letter or a trailing space
// already gives the city pair. A misspelt scene name would therefore read and write the city's
// progress without any error.
TEST(PrefKeys, EnvironmentBySceneName) {
  const struct {
    const char* scene;
    Environment env;
    const char* currentKey;
    const char* unlockKey;
    const char* completedKey;
  } rows[] = {
      {"moving targets", Environment::kOpenGround, "currentlevel", "unlocklevels", "GameGround"},
      {"CityTargets", Environment::kCity, "currentlevelCity", "unlocklevelsCity", "GameCity"},
      {"CityNight", Environment::kCity, "currentlevelCity", "unlocklevelsCity", "GameCity"},
      {"Moving targets", Environment::kCity, "currentlevelCity", "unlocklevelsCity", "GameCity"},
      {"moving targets ", Environment::kCity, "currentlevelCity", "unlocklevelsCity", "GameCity"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.scene);
    const Environment env = EnvironmentOfScene(r.scene);
    EXPECT_EQ(env, r.env);
    // The three pairs are checked with the same environment, since level, unlock and completion
    // keys must switch together; a mix would credit one environment's progress to the other.
    EXPECT_EQ(kCurrentLevelPair.For(env).name, r.currentKey);
    EXPECT_EQ(kUnlockLevelsPair.For(env).name, r.unlockKey);
    EXPECT_EQ(kCompletedPair.For(env).name, r.completedKey);
  }
}

// Unlike the environment lookup, which falls back to the city, this one gives no index for a name
// it does not know. The match is case-sensitive here too.
TEST(Scenes, LevelScenesByName) {
  EXPECT_EQ(scenes::LevelSceneIndex("moving targets"), 2);
  EXPECT_EQ(scenes::LevelSceneIndex("CityTargets"), 4);
  EXPECT_EQ(scenes::LevelSceneIndex("CityNight"), 5);
  EXPECT_EQ(scenes::LevelSceneIndex("citynight"), std::nullopt);
  EXPECT_EQ(scenes::LevelSceneIndex(""), std::nullopt);
}

}  // namespace
}  // namespace pf::prefs
