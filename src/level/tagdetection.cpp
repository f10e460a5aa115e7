/*
 * Scores a level shot by shot. CheckTag turns the zone tag of the last shot report into points and
 * adds them to the total, ChooseScoreBoard then writes those points into the shot's label, and
 * MarkShotMissed marks a label no points have reached. Both label methods find their label through
 * levelboardindex and hitcount, so these must describe the current shot before either runs.
 */
#include "level/tagdetection.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/SceneObjects.h"
#include "level/ShotReport.h"
#include "level/gameplaymanager.h"

namespace pf {
namespace {

constexpr std::array<std::pair<std::string_view, int>, 12> kPoints{{
    {"head1", 1},
    {"head2", 2},
    {"board3", 3},
    {"board4", 4},
    {"heart5", 5},
    {"heart6", 6},
    {"heart7", 7},
    {"heart8", 8},
    {"blue", 9},
    {"board10", 10},
    {"heart12", 10},  // worth 10 although named 12; the boards are balanced around it
    {"head12", 12},
}};

// A skipped level counts as far above every target (the highest is 68).
constexpr int kSkipScore = 100;

}  // namespace

int tagdetection::PointsForTag(std::string_view tag) {
  for (const auto& [name, points] : kPoints)
    if (name == tag) return points;
  return 0;
}

std::vector<Ref<Text>>* tagdetection::LabelArray(int boardIndex) {
  switch (boardIndex) {
    case 1:
      return &b1score;
    case 2:
      return &b2score;
    case 3:
      return &b3score;
    case 4:
      return &b4score;
    case 5:
      return &b5score;
    case 6:
      return &b6score;
    default:
      return nullptr;
  }
}

void tagdetection::Awake() {
  share = RefTo(this);
}

void tagdetection::Start() {
  share = RefTo(this);
}

void tagdetection::CheckTag() {
  std::string tag;
  // Without a report the tag matches no row, so tablepoints becomes 0 instead of keeping the
  // previous shot's points.
  if (const ShotReport* shot = ShotReport::Last()) tag = shot->zoneTag();
  tablepoints = PointsForTag(tag);
  totalcount += tablepoints;
  objects::SetLabel(gamescore, totalcount);
}

Text* tagdetection::ShotLabel() {
  std::vector<Ref<Text>>* labels = LabelArray(levelboardindex);
  if (!labels) return nullptr;
  // Panel k holds k + 2 labels. With levelboardindex 3, n is 5: hitcount 5 gives position 0 and
  // hitcount 1 gives position 4.
  const int n = levelboardindex + 2;
  if (hitcount < 1 || hitcount > n) return nullptr;
  const auto position = static_cast<size_t>(n - hitcount);
  return position < labels->size() ? (*labels)[position].get() : nullptr;
}

void tagdetection::ChooseScoreBoard() {
  if (Text* label = ShotLabel()) label->text = std::to_string(tablepoints);
}

namespace {
constexpr int kMissFontSize = 24;
}  // namespace

void tagdetection::MarkShotMissed() {
  Text* label = ShotLabel();
  // A label already showing points is left alone, so calling this after ChooseScoreBoard does no
  // harm.
  if (!label || label->text != kUnfiredLabel) return;
  label->text = kMissLabel;
  // Red and smaller than the points, so a miss reads at a glance and fits its box.
  label->color = {0.95f, 0.35f, 0.3f, 1};
  label->fontSize = std::min(label->fontSize, kMissFontSize);
}

void tagdetection::clearLevel() {
  // Replaces the points earned so far rather than adding to them.
  totalcount = kSkipScore;
  if (gameplaymanager* manager = gameplaymanager::instance.get()) manager->CheckGameOver();
}

}  // namespace pf
