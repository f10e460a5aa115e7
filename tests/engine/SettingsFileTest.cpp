// The game's settings file: an object of texts; anything else is refused whole with the file and
// member named, and the settings already known are kept.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "TestWorld.h"
#include "engine/SettingsFile.h"
#include "platform/Log.h"
#include "platform/Settings.h"

namespace pf {
namespace {

// In the last case the good member "a" comes before the bad "b", so a parser that stored members
// as it went would leave "a" in the map. The entry put there beforehand must survive as well.
TEST(SettingsFileTest, BadFilesAreRefusedWholeWithTheirReason) {
  const struct {
    const char* name;
    const char* text;
    const char* error;
  } cases[] = {
      {"not json", "{\"a\": ", "links.json: not JSON"},
      {"array", "[\"a\"]", "links.json: expected an object of settings"},
      {"number member", "{\"a\": \"x\", \"b\": 3}", "links.json: setting \"b\" must be a text"},
  };
  for (const auto& c : cases) {
    std::map<std::string, std::string> out{{"kept", "1"}};
    std::string error;
    EXPECT_FALSE(ParseSettings(c.text, "links.json", out, error)) << c.name;
    EXPECT_EQ(error, c.error) << c.name;
    EXPECT_EQ(out, (std::map<std::string, std::string>{{"kept", "1"}})) << c.name;
  }
  // A good file overwrites the keys it names and adds new ones. An empty text is a legal value,
  // not a missing one.
  std::map<std::string, std::string> out{{"a", "old"}};
  std::string error;
  ASSERT_TRUE(ParseSettings("{\"a\": \"new\", \"b\": \"\"}", "links.json", out, error));
  EXPECT_EQ(out, (std::map<std::string, std::string>{{"a", "new"}, {"b", ""}}));
}

TEST(SettingsFileTest, ShippedLinksAreReadAndAMissingFileIsLogged) {
  test::TestWorld w;
  EXPECT_EQ(settings::Text("FeedbackEmail"), "feedback@tallowgrove.com");
  std::map<std::string, std::string> out;
  EXPECT_FALSE(LoadSettingsFile("/nonexistent/links.json", out));
  EXPECT_TRUE(log::Contains(
      "Settings file /nonexistent/links.json: cannot be read; its settings are not set"));
  // Read twice on purpose: an unset key gives an empty text each time, but the count below allows
  // only one log line for it.
  EXPECT_EQ(settings::Text("NoSuchKey"), "");
  EXPECT_EQ(settings::Text("NoSuchKey"), "");
  int reported = 0;
  // Each comparison adds 0 or 1, so this counts exact matches.
  for (const LogLine& l : log::Captured()) reported += l.text == "Setting \"NoSuchKey\" is not set";
  EXPECT_EQ(reported, 1);
}

}  // namespace
}  // namespace pf
