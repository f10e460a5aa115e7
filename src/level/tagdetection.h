#pragma once
// tagdetection: the score keeper of a level scene. Turns the tag of the zone a bullet hit into
// points, keeps the level total and fills the score-board panel of the level, one label per shot.
// Owns: the total, the shots-left counter `hitcount` and the choice of label array; the panels and
// labels are scene references. Callbacks: Awake (registers `share` before any first frame, since
// the level manager's first frame writes into it), Start.
// Invariants: `share` is the score keeper created last; the label of a shot is at position
// N - hitcount of the array in use (N labels), so shots fill a panel from its first label on. A
// label reads "-" until its shot is fired, then the points, or "MISS" for a shot that scored
// nothing.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/UI.h"

namespace pf {

class tagdetection : public Component {
  PF_COMPONENT(tagdetection)
 public:
  static inline Ref<tagdetection> share;

  int tablepoints = 0;
  int totalcount = 0;
  std::vector<Ref<Text>> b1score;
  std::vector<Ref<Text>> b2score;
  std::vector<Ref<Text>> b3score;
  std::vector<Ref<Text>> b4score;
  std::vector<Ref<Text>> b5score;
  // The eighth-label panel a continue from a 7-bullet level moves on to.
  std::vector<Ref<Text>> b6score;
  std::vector<ObjectHandle> scoreboards;
  int levelboardindex = 1;
  int boardcount = 3;
  Ref<Text> gamescore;
  int hitcount = 0;

  // Points of a zone tag (exact, case-sensitive); 0 for any other tag.
  static int PointsForTag(std::string_view tag);
  // Label arrays by `levelboardindex` (1 to 6), none otherwise.
  std::vector<Ref<Text>>* LabelArray(int boardIndex);
  static constexpr int kLabelArrays = 6;

  void Awake() override;
  void Start() override;

  void CheckTag();
  void ChooseScoreBoard();
  void clearLevel();
  // The gun calls this as it spends the shot's bullet: a label still unfired reads "MISS".
  void MarkShotMissed();

  static constexpr const char* kUnfiredLabel = "-";
  static constexpr const char* kMissLabel = "MISS";

  static void Describe(TypeBuilder<tagdetection>& t) {
    t.Field("tablepoints", &tagdetection::tablepoints)
        .Field("totalcount", &tagdetection::totalcount)
        .Field("b1score", &tagdetection::b1score)
        .Field("b2score", &tagdetection::b2score)
        .Field("b3score", &tagdetection::b3score)
        .Field("b4score", &tagdetection::b4score)
        .Field("b5score", &tagdetection::b5score)
        .Field("b6score", &tagdetection::b6score)
        .Field("scoreboards", &tagdetection::scoreboards)
        .Field("levelboardindex", &tagdetection::levelboardindex)
        .Field("boardcount", &tagdetection::boardcount)
        .Field("gamescore", &tagdetection::gamescore)
        .Field("hitcount", &tagdetection::hitcount)
        .Op("CheckTag", &tagdetection::CheckTag)
        .Op("ChooseScoreBoard", &tagdetection::ChooseScoreBoard)
        .Op("clearLevel", &tagdetection::clearLevel);
  }

 private:
  // The label of the shot in flight (position N - hitcount), or nullptr.
  Text* ShotLabel();
};

}  // namespace pf
