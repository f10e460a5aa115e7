// Only the four link schemes reach the opener; everything else is refused and logged.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/Log.h"
#include "platform/Url.h"

namespace pf {
namespace {

// Passes addresses to OpenUrl and checks three results that must agree: the return value, the
// recorded requests and the captured log. An accepted address must arrive unchanged as the single
// request; a refused one must leave the list empty and log its reason. Log and requests outlive a
// call, so both are cleared before each table entry.
struct UrlCase {
  const char* name;
  const char* address;
  bool accepted;
};

class UrlSchemeTest : public ::testing::TestWithParam<UrlCase> {};

TEST_P(UrlSchemeTest, AcceptsOnlyLinkSchemes) {
  const UrlCase& c = GetParam();
  log::ClearCaptured();
  url::ClearRequests();
  EXPECT_EQ(OpenUrl(c.address), c.accepted);
  if (c.accepted) {
    ASSERT_EQ(url::Requests().size(), 1u);
    EXPECT_EQ(url::Requests()[0], c.address);
    EXPECT_FALSE(log::Contains("OpenUrl: address refused, scheme not allowed"));
  } else {
    EXPECT_TRUE(url::Requests().empty());
    EXPECT_TRUE(log::Contains("OpenUrl: address refused, scheme not allowed"));
  }
}

// Upper case in the scheme is accepted, but "httpsx" is not, so matching only the leading letters
// would fail here. "https:" with nothing behind it and an address containing a line break are
// refused with the same scheme message, although their scheme is an allowed one.
INSTANTIATE_TEST_SUITE_P(
    Schemes, UrlSchemeTest,
    ::testing::Values(UrlCase{"Https", "https://example.org/p/terms-and-conditions.html", true},
                      UrlCase{"Http", "http://example.org/", true},
                      UrlCase{"UpperCaseScheme", "HTTPS://example.org/", true},
                      UrlCase{"Mailto", "mailto:team@example.org?subject=Hi", true},
                      UrlCase{"Market", "market://details?id=com.example.game", true},
                      UrlCase{"File", "file:///etc/passwd", false},
                      UrlCase{"Javascript", "javascript:alert(1)", false},
                      UrlCase{"NoScheme", "example.org/page", false},
                      UrlCase{"OptionLike", "--help", false},
                      UrlCase{"SchemeOnly", "https:", false}, UrlCase{"Empty", "", false},
                      UrlCase{"SchemePrefixTrick", "httpsx://example.org", false},
                      UrlCase{"ControlCharacter", "https://example.org/\nrm", false}),
    [](const auto& row) { return std::string(row.param.name); });

// Attachment fields must be found in any letter case and position, as in "MAILTO:" with
// "&Attachment=" second. The last check guards the other side: "attach" and "attachment" as values
// of subject and body are fine, since only field names count.
TEST(UrlAddressTest, RefusesAttachmentsAndCharactersThatHideWhatOpens) {
  // Each pair holds an address and the end of its log message. A hex escape swallows every hex
  // digit after it, so the letter following one here must stay outside a to f, as n, g and m do.
  const std::pair<std::string, std::string> kRefused[] = {
      {"mailto:a@example.org?attach=/etc/passwd", "a mail address with an attachment"},
      {"MAILTO:a@example.org?subject=x&Attachment=%2Fhome", "a mail address with an attachment"},
      {"https://example.org/\xc2\x85next", "not plain ASCII"},         // U+0085, a line break
      {"https://example.org/\xe2\x80\xaegpj.exe", "not plain ASCII"},  // U+202E, right to left
      {"https://exa\xe2\x80\x8bmple.org/", "not plain ASCII"},         // U+200B, invisible
  };
  for (const auto& [address, problem] : kRefused) {
    log::ClearCaptured();
    url::ClearRequests();
    EXPECT_FALSE(OpenUrl(address)) << address;
    EXPECT_TRUE(url::Requests().empty()) << address;
    EXPECT_TRUE(log::Contains("OpenUrl: address refused, " + problem)) << address;
  }
  // A mail link with ordinary fields still opens.
  EXPECT_TRUE(OpenUrl("mailto:a@example.org?subject=attach&body=attachment"));
}

}  // namespace
}  // namespace pf
