/*
 * Drives the screens that follow a win, a loss or a bought extra bullet. A win passes through
 * showDoubleCoinsPanel, then DoubleCoinsManager, then showGameOver; a loss goes to ShowTimeOut,
 * from which ContinueReward can bring the level back. The gameOver flag is set by each end screen,
 * cleared by Awake and by a continue after failure, and read by GameManager to suppress its
 * automatic pause. Score and board state live in tagdetection, bullets and level groups in
 * gameplaymanager, and Continue has to change both together.
 */
#include "level/GameUI.h"

#include "ads/InterstitialAds.h"
#include "core/PrefKeys.h"
#include "core/SceneObjects.h"
#include "core/Scenes.h"
#include "core/SoundManager.h"
#include "level/DoubleCoinsManager.h"
#include "level/GameManager.h"
#include "level/LevelTable.h"
#include "level/RewardedOffers.h"
#include "level/StreamVideo.h"
#include "level/gameplaymanager.h"
#include "level/tagdetection.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace pf {
namespace {

constexpr int kEndScreenSortingOrder = -3;
constexpr int kLastLevel = level::kLevelCount;

// Follows the panel to its numbered child, then to that child's first child, and returns the text
// there. Any missing step gives null, so callers can walk panels of different shapes.
Text* LabelUnder(ObjectHandle panel, size_t child) {
  GameObject* p = panel.get();
  if (!p || child >= p->childCount()) return nullptr;
  GameObject* slot = p->GetChild(child).get();
  if (!slot || slot->childCount() == 0) return nullptr;
  GameObject* label = slot->GetChild(0).get();
  return label ? label->GetComponent<Text>() : nullptr;
}

// Gives an empty handle for a missing object or index, which lets calls be nested without a test
// in between.
ObjectHandle ChildOf(ObjectHandle o, size_t index) {
  GameObject* g = o.get();
  return g && index < g->childCount() ? g->GetChild(index) : ObjectHandle{};
}

bool CrossPromotionPopupShown() {
  const StreamVideo* video = StreamVideo::instance.get();
  return video && video->PopupShown();
}

}  // namespace

void GameUI::Awake() {
  prefs::SetInt(prefs::kVideoAddClosed, 0);
  prefs::SetInt(prefs::kInGameAd, 0);
  gameOver = false;
  instance = RefTo(this);
  RegisterRewardedLevel();
}

void GameUI::Update() {
  if (Input::GetKeyDown(Key::kEscape)) HandleBackKey();
  // Runs after the back key and in every frame, so a pause panel opened under the pop-up is hidden
  // again. Only the panel is hidden; the time scale and gamePaused stay as they are.
  if (CrossPromotionPopupShown()) {
    log::Info("WatchVideoPopupImage");
    if (GameManager* controls = GameManager::instance.get())
      objects::SetShown(controls->pausePanel, false);
  }
}

// One key press runs through two stages: the first toggles the pause, the second acts on whichever
// end screen is showing. During play no end screen is up, so only the first has an effect.
void GameUI::HandleBackKey() {
  GameManager* controls = GameManager::instance.get();
  if (!controls) return;  // every level scene holds one; without it the key means nothing here
  if (!objects::IsShown(controls->pausePanel)) {
    log::Info("***Entered loop again 1");
    if (!CrossPromotionPopupShown()) {
      log::Info("***Entered loop again 2 ");
      if (!objects::IsShown(levelPopUp)) {
        log::Info("***Entered loop again 3");
        if (!objects::IsShown(doubleCoinsPanel) && !objects::IsShown(gameOverPanel)) {
          log::Info("***Entered loop again 4");
          objects::SetShown(controls->pausePanel, true);
          controls->pauseButtonClicked();
        }
      }
    }
  } else {
    objects::SetShown(controls->pausePanel, false);
    controls->resumeButtonĆlicked();
  }

  // The coin panel is tested first so that the coins are paid before the player can leave.
  // Collecting opens the game-over screen, and a further press then leads to the menu.
  if (objects::IsShown(doubleCoinsPanel)) {
    if (DoubleCoinsManager* coins = DoubleCoinsManager::instance.get()) coins->CollectCoins();
  } else if (objects::IsShown(gameOverPanel) || objects::IsShown(timegameover)) {
    // The first stage does not test timegameover, so it may have just paused the level and set the
    // scale to 0.
    Time::SetTimeScale(1.0f);
    log::Info("gameover escape");
    scene::LoadScene(scenes::kMainMenu);
  } else if (objects::IsShown(GameCompletedPanel)) {
    log::Info("gameover completed");
    Time::SetTimeScale(1.0f);  // the time scale outlives the scene; the menu runs at normal speed
    scene::LoadScene(scenes::kMainMenu);
  } else if (CrossPromotionPopupShown()) {
    ClickOnGameOverButton();
  }
}

void GameUI::showDoubleCoinsPanel() {
  objects::SetShown(gun, false);
  gameOver = true;
  objects::SetShown(doubleCoinsPanel, true);
  const tagdetection* score = tagdetection::share.get();
  // This amount is only for display; the payment goes through gameplaymanager. With 40 coins the
  // labels read 40, 40 and 80.
  const int coins = score ? score->totalcount : 0;
  if (DoubleCoinsManager* panel = DoubleCoinsManager::instance.get()) {
    const int values[3] = {coins, coins, 2 * coins};
    for (size_t i = 0; i < 3 && i < panel->earned.size(); ++i)
      objects::SetLabel(panel->earned[i], values[i]);
  }
}

void GameUI::PrepareEndScreenCanvas() {
  canvas = object().GetRef<Canvas>();
  if (Canvas* c = canvas.get()) {
    c->renderMode = RenderMode::kScreenSpaceOverlay;
    c->sortingOrder = kEndScreenSortingOrder;
  }
}

void GameUI::ShowInterstitial() {
  if (InterstitialAds* ads = InterstitialAds::instance.get()) {
    ads->ShowInterstitialAd();
    ads->RequestInterstitial();
  }
}

void GameUI::ShowCrossPromotion(ObjectHandle screen) {
  // Only the stored value 1 turns the screen's second child on; any other value hides it.
  const bool on = prefs::GetInt(prefs::kCrossPromotionRemoteConfig) == 1;
  objects::SetShown(ChildOf(screen, 1), on);
  log::Info(on ? "CrossPromotionRemoteConfig value is 1" : "CrossPromotionRemoteConfig value is 0");
}

void GameUI::showGameOver() {
  log::Info("inside showGameOver");
  PrepareEndScreenCanvas();
  objects::SetShown(gun, false);
  ShowInterstitial();
  gameOver = true;
  if (SoundManager* sound = SoundManager::instance.get()) sound->makepanelsound();
  ShowCrossPromotion(gameOverPanel);
  const gameplaymanager* manager = gameplaymanager::instance.get();
  const bool lastLevel = manager && manager->curlevel == kLastLevel;
  const std::string sceneName = scene::ActiveSceneName();
  // The open-ground and night scenes need both their stored flag and the last level for the
  // completed panel. The day scene leaves this false and so gets the ordinary game-over panel.
  bool completed = false;
  if (sceneName == scenes::kOpenGroundLevelName) {
    completed = prefs::GetInt(prefs::kGameGround) == 1 && lastLevel;
  } else if (sceneName == scenes::kCityNightLevelName) {
    completed = prefs::GetInt(prefs::kGameCity) == 1 && lastLevel;
  } else if (sceneName != scenes::kCityDayLevelName) {
    return;  // not a level scene: no end screen to choose
  }
  objects::SetShown(completed ? GameCompletedPanel : gameOverPanel, true);
}

void GameUI::ShowTimeOut() {
  log::Info("this is game fail .............*******************...... 111 .................");
  // A level that already shows its game-over panel is finished, so a late failure must not cover
  // it.
  if (objects::IsShown(gameOverPanel)) return;
  ShowCrossPromotion(timegameover);
  PrepareEndScreenCanvas();
  objects::SetShown(gun, false);
  ShowInterstitial();
  gameOver = true;
  if (SoundManager* sound = SoundManager::instance.get()) sound->makepanelsound();
  objects::SetShown(timegameover, true);
  // The offer stands only while a next score-board panel exists; after a continue it was hidden.
  objects::SetShown(continuePanel, CanContinue());
  const tagdetection* score = tagdetection::share.get();
  objects::SetLabel(levelfailedscore, score ? score->totalcount : 0);
}

// The pop-up is closed before the failure screen opens in its place.
void GameUI::ClickOnGameOverButton() {
  if (StreamVideo* video = StreamVideo::instance.get()) video->HideCrossPromotionVideoPopupUI(true);
  ShowTimeOut();
}

// levelboardindex counts the current board from one, so it is also the zero-based index of the
// next. With three boards, 2 allows a move to scoreboards[2], while 3 is past the end and refuses.
bool GameUI::CanContinue() const {
  const tagdetection* score = tagdetection::share.get();
  if (!score || score->levelboardindex < 1) return false;
  const auto next = static_cast<size_t>(score->levelboardindex);
  return next < score->scoreboards.size() && score->scoreboards[next].valid();
}

void GameUI::ContinueReward() {
  Continue(ContinueKind::kAfterFailure);
}

void GameUI::ContinueRewardInGame() {
  Continue(ContinueKind::kInGame);
}

void GameUI::Continue(ContinueKind kind) {
  tagdetection* score = tagdetection::share.get();
  gameplaymanager* manager = gameplaymanager::instance.get();
  // Tested before anything changes, so a refused continue leaves the bullets, boards and stored
  // flag as they were. It also guarantees that both board lookups below are in range.
  if (!score || !manager || !CanContinue()) return;
  const bool inGame = kind == ContinueKind::kInGame;
  if (inGame) {
    log::Info("continue reward in game");
    if (objects::IsShown(manager->watchAdPopUp)) objects::SetShown(manager->watchAdPopUp, false);
    prefs::SetInt(prefs::kInGameAd, 1);
  }
  objects::SetShown(continuePanel, false);
  // Buying during play adds to the running count, while a continue after failure starts again from
  // 1: a count of 2 becomes 3 or 1.
  score->hitcount = inGame ? score->hitcount + 1 : 1;

  const ObjectHandle current = score->scoreboards[static_cast<size_t>(score->levelboardindex - 1)];
  const ObjectHandle next = score->scoreboards[static_cast<size_t>(score->levelboardindex)];
  objects::SetShown(current, false);
  objects::SetShown(next, true);
  // Carries the results over: each label of the old board is copied to the same slot of the next,
  // and slots missing on either side are skipped.
  if (GameObject* p = current.get()) {
    for (size_t i = 0; i < p->childCount(); ++i) {
      const Text* from = LabelUnder(current, i);
      Text* to = LabelUnder(next, i);
      if (from && to) to->text = from->text;
    }
  }
  // Must follow the lookups above, which rely on the old index to find the current and the next
  // board.
  score->levelboardindex += 1;
  manager->bulletcount += 1;
  if (inGame) objects::SetLabel(bulletCountText, manager->bulletcount);
  // Restores the time scale and sounds, and closes the pause panel.
  if (GameManager* controls = GameManager::instance.get()) controls->resumeButtonĆlicked();
  if (!inGame) {
    // Makes the bought bullet playable: the failure screen closes and the gun and aiming return.
    objects::SetShown(timegameover, false);
    objects::SetShown(gun, true);
    gameOver = false;
  }

  const int n = manager->curlevel;
  // curlevel counts from one, so level 1 uses levels[0]. Leaving here skips only the targets; the
  // extra bullet has already been granted.
  if (n < 1 || static_cast<size_t>(n) > manager->levels.size()) return;
  const ObjectHandle group = manager->levels[static_cast<size_t>(n - 1)];
  if (!inGame) {
    objects::SetShown(group, true);
    log::Info("level number is ....... " + std::to_string(n));
  }
  // The hidden part of a target: in these levels a board sits below the target's first child.
  const bool nested = n == 13 || n == 31 || n == 36;
  if (GameObject* g = group.get()) {
    if (nested && !inGame) log::Info("game object name is ........ :" + g->name());
    for (ObjectHandle targetObject : g->children()) {
      if (nested) {
        // Shows the second child of the target's first child, and leaves the target's own state
        // untouched.
        objects::SetShown(ChildOf(ChildOf(targetObject, 0), 1), true);
      } else {
        if (!inGame && targetObject.valid())
          log::Info("game object name is ........ :" + targetObject->name());
        objects::SetShown(targetObject, true);
      }
    }
  }
}

}  // namespace pf
