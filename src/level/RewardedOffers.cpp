/*
 * Connects the rewarded-video slot to whatever level is running. One adapter object is registered,
 * and each question or command it receives is passed to the level component that handles it. The
 * adapter stores no state and looks up the component on each call, so it can outlast the scenes it
 * serves.
 */
#include "level/RewardedOffers.h"

#include "ads/RewardedLevel.h"
#include "level/DoubleCoinsManager.h"
#include "level/GameManager.h"
#include "level/GameUI.h"
#include "level/StreamVideo.h"
#include "level/gameplaymanager.h"

namespace pf {
namespace {

// When the component is absent, questions answer false or an empty handle and commands do nothing.
class LevelRewards final : public RewardedLevel {
 public:
  bool inLevel() const override { return GameManager::instance.valid(); }
  ObjectHandle rewardLoader() const override {
    const GameManager* controls = GameManager::instance.get();
    return controls ? controls->RewardLoader : ObjectHandle{};
  }
  bool levelCompleted() const override {
    const gameplaymanager* level = gameplaymanager::instance.get();
    return level && level->levelcompleted;
  }
  // Reads GameUI's gameOver flag rather than whether a panel is visible.
  bool failureScreenOpened() const override {
    const GameUI* ui = GameUI::instance.get();
    return ui && ui->gameOver;
  }
  bool crossPromotionPopupShown() const override {
    const StreamVideo* video = StreamVideo::instance.get();
    return video && video->PopupShown();
  }
  void HideCrossPromotionPopup() override {
    if (StreamVideo* video = StreamVideo::instance.get())
      video->HideCrossPromotionVideoPopupUI(false);
  }
  void CrossPromotionVideoClosedWithoutReward() override {
    if (StreamVideo* video = StreamVideo::instance.get()) video->VideoAdWatchClosedWithoutReward();
  }
  // The two continue commands take different GameUI paths: this one follows a failure,
  // ContinueInLevel serves a level still being played.
  void ContinueAfterFailure() override {
    if (GameUI* ui = GameUI::instance.get()) ui->ContinueReward();
  }
  void ContinueInLevel() override {
    if (GameUI* ui = GameUI::instance.get()) ui->ContinueRewardInGame();
  }
  void ShowFailure() override {
    if (GameUI* ui = GameUI::instance.get()) ui->ClickOnGameOverButton();
  }
  void Resume() override {
    if (GameManager* controls = GameManager::instance.get()) controls->resumeButtonĆlicked();
  }
  void PayDouble() override {
    if (DoubleCoinsManager* coins = DoubleCoinsManager::instance.get()) coins->DoubleSuccess();
  }
  void PaySingle() override {
    if (DoubleCoinsManager* coins = DoubleCoinsManager::instance.get()) coins->CollectCoins();
  }
};

}  // namespace

void RegisterRewardedLevel() {
  // Being static, the object outlives this call, so the registered pointer stays valid; repeated
  // calls register the same object again.
  static LevelRewards rewards;
  RewardedLevel::Register(&rewards);
}

}  // namespace pf
