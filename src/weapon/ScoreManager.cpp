/*
 * Turns each hit into points weighted by distance, keeps the total and best, and shows the latest
 * gain for a few seconds.
 */
#include "weapon/ScoreManager.h"

#include <string>

#include "platform/Device.h"
#include "platform/Time.h"

namespace pf {

namespace {

constexpr double kShowSeconds = 3.0;

// Bounds are exclusive and tested from the farthest down: exactly 500 still gives 1.
int DistanceMultiplier(float distance) {
  if (distance > 1500.0f) return 10;
  if (distance > 1000.0f) return 5;
  if (distance > 500.0f) return 2;
  return 1;
}

std::string Whole(float v) {
  return std::to_string(static_cast<int>(v));
}

}  // namespace

void ScoreManager::AddScore(int points, float distance) {
  // 10 points at 625 give 2 * 10 * (62 + 1) = 1260; the + 1 keeps hits nearer than 10 from scoring
  // nothing.
  const int gain = DistanceMultiplier(distance) * points * (static_cast<int>(distance * 0.1f) + 1);
  Score += gain;
  latestGain = gain;
  latestDistance = distance;
  if (distance > bestDistance) bestDistance = distance;
  // A further hit restarts the display time and replaces the figures shown.
  shownUntil_ = Time::time() + kShowSeconds;
}

void ScoreManager::OnGUI(GuiEvent& e) {
  const float w = static_cast<float>(Device().screenWidth);
  const float h = static_cast<float>(Device().screenHeight);
  e.Label({20, 20, 300, 40}, "SCORE " + std::to_string(Score));
  e.Label({20, 60, 300, 40}, "BEST " + Whole(bestDistance) + " M.");
  if (Time::time() < shownUntil_)
    e.Label({w * 0.5f + 40, h * 0.5f, 300, 80},
            Whole(latestDistance) + " M.\n+" + std::to_string(latestGain));
}

}  // namespace pf
