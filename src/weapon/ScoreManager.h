#pragma once
// ScoreManager: a kill counter scored by distance, for scenes that count bodies rather than
// zones (the level scenes score through the score keeper instead).
// Owns: the score, the latest and best distances and the display timer. Callbacks: OnGUI.
#include "platform/Component.h"

namespace pf {

class ScoreManager : public Component {
  PF_COMPONENT(ScoreManager)
 public:
  int Score = 0;
  float latestDistance = 0.0f;
  float bestDistance = 0.0f;
  int latestGain = 0;

  void AddScore(int points, float distance);
  void OnGUI(GuiEvent& e) override;

  static void Describe(TypeBuilder<ScoreManager>& t) {
    t.Field("Score", &ScoreManager::Score)
        .Field("latestDistance", &ScoreManager::latestDistance)
        .Field("bestDistance", &ScoreManager::bestDistance);
  }

 private:
  double shownUntil_ = -1.0;
};

}  // namespace pf
