// Hit scoring: points per zone tag, the level total and the score-board label each shot fills.
#include "LevelSceneFixture.h"

namespace pf::test {
namespace {

// Tags must match exactly: another case or a trailing space gives 0. The digits do not decide the
// points either, as "heart12" pays 10 while "head12" pays 12.
TEST(tagdetectionPoints, TagTable) {
  const struct {
    const char* tag;
    int points;
  } rows[] = {
      {"head1", 1},    {"head2", 2},   {"board3", 3},   {"board4", 4}, {"heart5", 5},
      {"heart6", 6},   {"heart7", 7},  {"heart8", 8},   {"blue", 9},   {"board10", 10},
      {"heart12", 10}, {"head12", 12}, {"Board10", 0},  {"HEAD12", 0}, {"board10 ", 0},
      {"Blue", 0},     {"", 0},        {"Untagged", 0}, {"board", 0},  {"head", 0},
  };
  for (const auto& r : rows) EXPECT_EQ(tagdetection::PointsForTag(r.tag), r.points) << r.tag;
}

// tablepoints holds the latest hit alone, totalcount the running sum, so the 0-point hit clears
// the first and leaves the second at 10.
TEST_F(LevelSceneTest, TotalAndScoreLabel) {
  EnterOpenGround(1);
  Hit("board10");
  EXPECT_EQ(s.score->tablepoints, 10);
  EXPECT_EQ(Label(s.score->gamescore), "10");
  Hit("nothing");
  EXPECT_EQ(s.score->tablepoints, 0);
  EXPECT_EQ(s.score->totalcount, 10);
  EXPECT_EQ(Label(s.score->gamescore), "10") << "rewritten for a 0-point hit too";
}

// Board b has b + 2 labels, and a shot fills label (labels - shots left). On board 1 with 3
// labels, 3 left fills label 0 and 1 left fills label 2.
TEST_F(LevelSceneTest, LabelPositionByShotsLeft) {
  EnterOpenGround(1);
  for (int board = 1; board <= 6; ++board) {
    const int labels = board + 2;
    // Runs from 0 to one more than the labels; at both ends the computed position lies outside the
    // array and no label may change.
    for (int left = 0; left <= labels + 1; ++left) {
      SCOPED_TRACE("board " + std::to_string(board) + ", shots left " + std::to_string(left));
      for (auto& panelLabels : s.score->b1score) panelLabels->text = "-";
      std::vector<Ref<Text>>* array = s.score->LabelArray(board);
      for (auto& l : *array) l->text = "-";
      s.score->levelboardindex = board;
      s.score->hitcount = left;
      s.preset->newtarget = "heart7";
      // CheckTag works out the points first and ChooseScoreBoard then writes them, so the order
      // matters.
      s.score->CheckTag();
      s.score->ChooseScoreBoard();
      for (int pos = 0; pos < labels; ++pos) {
        const bool filled = left >= 1 && left <= labels && pos == labels - left;
        EXPECT_EQ((*array)[static_cast<size_t>(pos)]->text, filled ? "7" : "-") << "label " << pos;
      }
    }
  }
  s.score->levelboardindex = 7;  // past every array: scoring still works, no label changes
  s.score->hitcount = 1;
  const int before = s.score->totalcount;
  s.score->CheckTag();
  s.score->ChooseScoreBoard();
  EXPECT_EQ(s.score->totalcount, before + 7);
}

// An unknown tag still counts as a hit and writes "0". The sum is 10 + 0 + 12 = 22.
TEST_F(LevelSceneTest, ThreeShotsFillTheThreeLabels) {
  EnterOpenGround(1);  // 3 bullets, target 15
  Shot("board10");
  Shot("unknown");
  Shot("head12");
  EXPECT_EQ(PanelLabel(0, 0), "10");
  EXPECT_EQ(PanelLabel(0, 1), "0");
  EXPECT_EQ(PanelLabel(0, 2), "12");
  EXPECT_EQ(s.score->totalcount, 22);
}

// A miss writes nothing but uses up its bullet, so the third shot lands in label 2 and label 1
// keeps its dash.
TEST_F(LevelSceneTest, MissKeepsItsLabel) {
  EnterOpenGround(4);  // 3 bullets, target 20
  Shot("board4");
  Shot("");
  Shot("heart5");
  EXPECT_EQ(PanelLabel(0, 0), "4");
  EXPECT_EQ(PanelLabel(0, 1), "-");
  EXPECT_EQ(PanelLabel(0, 2), "5");
}

TEST_F(LevelSceneTest, LevelSkipWinsAndPaysAHundred) {
  EnterOpenGround(39, 39);
  s.score->clearLevel();
  EXPECT_TRUE(s.manager->levelcompleted);
  EXPECT_TRUE(Shown(s.screens->doubleCoinsPanel));
  // The win shows the panel; the hundred coins are checked in the store after this collecting
  // step.
  s.coins->CollectCoins();
  EXPECT_EQ(Int(prefs::kCoins), 100);
}

}  // namespace
}  // namespace pf::test
