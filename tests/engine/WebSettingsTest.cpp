// The web settings file and the JSON reading facade the game uses for downloaded documents.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/web/WebSettings.h"
#include "platform/Json.h"

namespace pf {
namespace {

TEST(WebSettingsTest, GoodFileReplacesOnlyTheGivenAddresses) {
  web::Addresses a;
  std::string error;
  // Both trailing slashes are dropped from the server address, and a key the file does not give
  // keeps its default.
  ASSERT_TRUE(ParseWebSettings(R"({"promotionServer": "https://p.example.com//",
                                   "feedbackEmail": "me@example.com"})",
                               "web.json", a, error))
      << error;
  EXPECT_EQ(a.promotionServer, "https://p.example.com");
  EXPECT_EQ(a.feedbackEmail, "me@example.com");
  EXPECT_EQ(a.termsPage, web::Addresses{}.termsPage);
}

TEST(WebSettingsTest, BadFilesAreRefusedWithTheReason) {
  struct Case {
    const char* name;
    const char* text;
    const char* error;
  };
  // An unknown key is an error and not skipped, so a misspelt name is noticed. Each message starts
  // with the file name and, where one key is at fault, names that key.
  const Case cases[] = {
      {"not JSON", "{", "web.json: not JSON"},
      {"array", "[]", "web.json: must be a JSON object"},
      {"unknown key", R"({"promoServer": "https://a.b"})", "web.json: unknown key \"promoServer\""},
      {"number", R"({"termsPage": 3})", "web.json: \"termsPage\" must be a text"},
      {"scheme", R"({"socialPage": "javascript:alert"})",
       "web.json: \"socialPage\" must be an http:// or https:// address without spaces"},
      {"space", R"({"privacyPage": "https://a.b/x y"})",
       "web.json: \"privacyPage\" must be an http:// or https:// address without spaces"},
      {"query", R"({"promotionServer": "https://a.b/?x=1"})",
       "web.json: \"promotionServer\" must be a server address without a query"},
      {"mail", R"({"feedbackEmail": "me@a.b?cc=x@y.z"})",
       "web.json: \"feedbackEmail\" must be a mail address (name@host)"},
  };
  for (const Case& c : cases) {
    // Fresh defaults for each case, so the last check shows that a refused file changed nothing.
    // The "query" case matters most there, as it gives promotionServer itself.
    web::Addresses a;
    std::string error;
    EXPECT_FALSE(ParseWebSettings(c.text, "web.json", a, error)) << c.name;
    EXPECT_EQ(error, c.error) << c.name;
    EXPECT_EQ(a.promotionServer, web::Addresses{}.promotionServer) << c.name;
  }
}

TEST(WebSettingsTest, ShippedFileIsValidAndReachesTheGame) {
  EngineDef def = test::TestWorld::Def();
  // The addresses are part of the definition, so they are loaded before the world is built from
  // it.
  def.webAddresses = LoadWebSettings(PF_ASSET_DIR "/settings/web.json");
  test::TestWorld w(std::move(def));
  EXPECT_TRUE(log::Captured().empty());
  EXPECT_EQ(web::Settings().promotionServer.rfind("https://", 0), 0u);
}

TEST(JsonTest, LookupsNeverFailAndReadAsText) {
  std::string error;
  // The result tests false when parsing fails, so it must be checked before it is dereferenced.
  auto doc = json::Parse(R"({"a": [ "x", 2, true, null, {"b": 1.5} ], "s": "t"})", &error);
  ASSERT_TRUE(doc) << error;
  EXPECT_TRUE(doc->Has("a"));
  EXPECT_FALSE(doc->Has("z"));
  const json::Value& a = (*doc)["a"];
  EXPECT_EQ(a.size(), 5u);
  EXPECT_EQ(a[0].AsText(), "x");
  EXPECT_EQ(a[1].AsText(), "2");
  EXPECT_EQ(a[2].AsText(), "true");
  // A null reads as an empty text, the same as an empty string would; isNull tells them apart.
  EXPECT_EQ(a[3].AsText(), "");
  EXPECT_EQ(a[4]["b"].AsText(), "1.5");
  // An index past the end gives a null value and no error, and so does indexing into a text.
  EXPECT_TRUE(a[99].isNull());
  EXPECT_TRUE((*doc)["s"][0].isNull());
  // A missing key gives a null whose own lookups give null again, so a whole chain can be read
  // without checking each link.
  EXPECT_TRUE((*doc)["z"]["y"][3].isNull());
}

TEST(JsonTest, BrokenAndTooDeepDocumentsAreRefused) {
  std::string error;
  EXPECT_FALSE(json::Parse("{\"a\": ", &error));
  EXPECT_NE(error.find("parse error"), std::string::npos) << error;
  // These brackets are never closed either, yet the error names the depth: the limit of 64 is
  // reached before the end of the text matters.
  EXPECT_FALSE(json::Parse(std::string(100000, '['), &error));
  EXPECT_EQ(error, "nested deeper than 64 levels");
  // Brackets inside a string do not nest. This document is one level deep in spite of its 1000
  // brackets, so a plain count of them would refuse it wrongly.
  const std::string deepButInAString = "[\"" + std::string(1000, '[') + "\"]";
  EXPECT_TRUE(json::Parse(deepButInAString, &error)) << error;
}

}  // namespace
}  // namespace pf
