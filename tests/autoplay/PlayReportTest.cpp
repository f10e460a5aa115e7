// The play report's totals count every level, while the records it keeps (and lists) stay within
// their limit: a soak of thousands of levels must not grow the report.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "autoplay/PlayReport.h"

namespace pf::autoplay {
namespace {

LevelPlay Play(int level, bool won) {
  LevelPlay p;
  p.scene = "moving targets";
  p.level = level;
  p.won = won;
  p.shots = 3;
  p.continues = won ? 0 : 1;
  p.code = won ? std::string(700, 'c') : std::string();
  return p;
}

TEST(PlayReportTest, TotalsCountEveryLevelWhileOnlyTheListedRecordsAreKept) {
  PlayReport report;
  report.SetLevelsListed(3);
  for (int i = 1; i <= 1000; ++i) report.AddLevel(Play(i % 10 + 1, i % 100 != 0));
  EXPECT_EQ(report.won(), 990);
  EXPECT_EQ(report.lost(), 10);
  ASSERT_EQ(report.levels().size(), 3u);
  EXPECT_EQ(report.levels()[2].level, 4);

  const std::string text = report.Text();
  EXPECT_NE(text.find("1000 played, 990 won, 10 lost"), std::string::npos) << text;
  EXPECT_NE(text.find("shots:       3000, continues 10"), std::string::npos) << text;
  EXPECT_NE(text.find("(997 more not listed)"), std::string::npos) << text;
  const nlohmann::json json = nlohmann::json::parse(report.Json());
  EXPECT_EQ(json["won"], 990);
  EXPECT_EQ(json["lost"], 10);
  EXPECT_EQ(json["levels"].size(), 3u);
  EXPECT_EQ(json["levelsNotListed"], 997);
}

TEST(PlayReportTest, WithoutALimitEveryLevelIsListed) {
  PlayReport report;
  for (int i = 1; i <= 12; ++i) report.AddLevel(Play(i, true));
  EXPECT_EQ(report.levels().size(), 12u);
  EXPECT_EQ(report.Text().find("not listed"), std::string::npos);
  EXPECT_EQ(nlohmann::json::parse(report.Json())["levelsNotListed"], 0);
}

}  // namespace
}  // namespace pf::autoplay
