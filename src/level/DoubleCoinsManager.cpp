/*
 * Settles the coins at the end of a level: both paying routes credit them through gameplaymanager
 * first, then share one closing step that hides the panel and asks GameUI for the game-over
 * screen.
 */
#include "level/DoubleCoinsManager.h"

#include "core/SceneObjects.h"
#include "core/TimeStamp.h"
#include "level/GameUI.h"
#include "level/gameplaymanager.h"
#include "platform/Analytics.h"

namespace pf {

void DoubleCoinsManager::Awake() {
  if (!instance.valid()) instance = RefTo(this);
}

void DoubleCoinsManager::CloseAndShowGameOver() {
  objects::SetShown(doubleCoinsPanel, false);
  if (GameUI* ui = GameUI::instance.get()) ui->showGameOver();
}

void DoubleCoinsManager::CollectCoins() {
  if (gameplaymanager* level = gameplaymanager::instance.get()) level->UpdateCoins();
  CloseAndShowGameOver();
}

// Pays nothing and leaves the panel open; it logs the local time and hands over to GameUI.
// DoubleSuccess does the paying and closing.
void DoubleCoinsManager::DoubleCoins() {
  const std::string now = timestamp::GeneralDateTimeText(timestamp::ToLocal(timestamp::UtcNow()));
  analytics::LogEvent("Video_To_Double_Coins", "opened_video", now);
  if (GameUI* ui = GameUI::instance.get()) ui->ClickOnVideoAddInGame();
}

void DoubleCoinsManager::DoubleSuccess() {
  if (gameplaymanager* level = gameplaymanager::instance.get()) level->UpdateCoinsDouble();
  CloseAndShowGameOver();
}

}  // namespace pf
