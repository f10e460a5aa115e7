// GameUI's video offers, toast, scene buttons and shot texts.
#include "ads/RewardVideoAds.h"
#include "core/PrefKeys.h"
#include "core/SceneObjects.h"
#include "core/Scenes.h"
#include "level/GameManager.h"
#include "level/GameUI.h"
#include "level/StreamVideo.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Toast.h"

namespace pf {
namespace {
constexpr double kShotTextSeconds = 0.5;
}  // namespace

// Without a registered RewardVideoAds the click only leaves its log line.
void GameUI::ClickOnVideoAddInGame() {
  log::Info(" ClickOnVideoAddInGame Clicked...............................");
  if (RewardVideoAds* ads = RewardVideoAds::instance.get()) ads->ShowRewardedVideo();
}

// The pause button's handler runs before the video is requested. A nonzero kInGameAd ends the
// click before either step; without a GameManager the video is still requested.
void GameUI::inGameAdClick() {
  if (prefs::GetInt(prefs::kInGameAd) != 0) return;  // once per level scene
  log::Info("android");
  if (GameManager* controls = GameManager::instance.get()) controls->pauseButtonClicked();
  ClickOnVideoAddInGame();
}

void GameUI::ClickOnVideoAddButton() {
  log::Info(" ClickOnVideoAddButton Clicked...............................");
  if (!InternetStatus()) makeToast("Please Check your internet status ... ", toast::kLong);
}

bool GameUI::InternetStatus() {
  return Device().reachability != NetworkReachability::kNotReachable;
}

bool GameUI::makeToast(const std::string& text, int length) {
  return toast::Show(text, length);
}

void GameUI::HomeButtonClick() {
  scene::LoadScene(scenes::kMainMenu);
}

// Reloads whichever scene is active by its name, so the button needs no level number.
void GameUI::ReplayButtonClick() {
  scene::LoadScene(scene::ActiveSceneName());
}

// Status 1 picks shootsucced and 0 picks shootfailed; any other value returns before anything is
// shown or a routine starts.
void GameUI::DisplayText(int status) {
  ObjectHandle text;
  if (status == 1) {
    text = shootsucced;
  } else if (status == 0) {
    text = shootfailed;
  } else {
    return;
  }
  objects::SetShown(text, true);
  // The handle goes in by value, so the coroutine keeps its own copy once this call has returned.
  StartRoutine(HideShotText(text));
}

Routine GameUI::HideShotText(ObjectHandle text) {
  co_await wait::Seconds(kShotTextSeconds);
  objects::SetShown(text, false);
}

void GameUI::showReviveoption() {
  if (StreamVideo* video = StreamVideo::instance.get()) video->PlayCrossPromotionVideo();
}

}  // namespace pf
