// Store package ids from outside: only plain dotted ids go into a store address.
#include <gtest/gtest.h>

#include <string>

#include "core/PackageId.h"

namespace pf {
namespace {

TEST(PackageIdTest, OnlyPlainDottedIdsPass) {
  const struct {
    std::string id;
    bool ok;
  } cases[] = {
      {"com.tallowgrove.pinecrestfox", true},
      {"a.b", true},
      {"Com.Studio_2.Game9", true},
      {"6402917358", false},  // one segment
      {"com", false},
      {"", false},
      {"com..game", false},  // empty segment
      {".com.game", false},
      {"com.game.", false},
      {"com.9game", false},  // a segment starting with a digit
      {"com.game&id=other", false},
      {"com.game/../x", false},
      {"com.game?x", false},
      {"com.ga me", false},
      {"com.g\xc3\xa9me", false},
      {"a." + std::string(300, 'b'), false},  // longer than a store allows
  };
  for (const auto& c : cases) EXPECT_EQ(IsPackageId(c.id), c.ok) << c.id;
}

}  // namespace
}  // namespace pf
