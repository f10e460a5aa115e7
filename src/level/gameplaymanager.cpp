/*
 * Runs one level from its start to its payout. Start reads the stored progress, opens the level's
 * row from the table and fills the labels; the shot count and score live in `tagdetection`, which
 * this class sets up and later reads. CheckGameOver compares that score with the target and either
 * unlocks the next level and shows the win screen, or reports that the bullets ran out. The coin
 * methods then pay the score into the stored total.
 */
#include "level/gameplaymanager.h"

#include "core/PrefKeys.h"
#include "core/SceneObjects.h"
#include "core/Scenes.h"
#include "core/TimeStamp.h"
#include "level/GameUI.h"
#include "level/LevelTable.h"
#include "level/ShotReport.h"
#include "level/tagdetection.h"
#include "platform/Analytics.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace pf {
namespace {

constexpr int kLastLevel = level::kLevelCount;
constexpr double kPopUpSeconds = 3.0;
constexpr double kHideBoardSeconds = 1.0;
constexpr int kNeverSleep = -1;

std::string LevelLabel(int level) {
  return "Level-" + std::to_string(level);
}

}  // namespace

void gameplaymanager::Awake() {
  if (!instance.valid()) instance = RefTo(this);
  // PayCoins adds to this copy and writes it back, so coins stored elsewhere during the level
  // would be overwritten unless they are added here too.
  TotalCoins = prefs::GetInt(prefs::kCoins);
}

void gameplaymanager::Start() {
  Device().sleepTimeout = kNeverSleep;
  StartRoutine(PopUp());
  const prefs::Environment env = prefs::CurrentEnvironment();
  // Both levels must be read before OpenCurrentLevel, which picks the table row by the one and
  // compares the stored level with the other.
  curlevel = prefs::GetInt(prefs::kCurrentLevelPair.For(env));
  unlocklevel = prefs::GetInt(prefs::kUnlockLevelsPair.For(env));
  // "status" is read here, before OpenCurrentLevel writes this scene's flag: it holds the flag of
  // the previous level start.
  ratestatus = prefs::GetInt(prefs::kRateUsRingsSet);
  status = prefs::GetInt(prefs::kStatus);
  instance = RefTo(this);
  OpenCurrentLevel();
  objects::SetLabel(LevelText, LevelLabel(curlevel));
  TextValuesDisplay();
}

void gameplaymanager::Update() {
  // Checked every frame, so the panel goes away as soon as the rating flag is stored, whoever sets
  // it.
  if (prefs::GetInt(prefs::kRateUsRingsSet) == 1) objects::SetShown(RatePanel, false);
  if (tagdetection* score = tagdetection::share.get())
    objects::SetLabel(Mainshots, score->hitcount);
}

void gameplaymanager::OpenCurrentLevel() {
  const prefs::Environment env = prefs::CurrentEnvironment();
  currentlevelindex = prefs::GetInt(prefs::kCurrentLevelPair.For(env));
  // The flag marks a replay: with level 7 unlocked, starting level 5 stores 1 and starting level 7
  // stores 0.
  prefs::SetInt(prefs::kStatus, currentlevelindex != unlocklevel ? 1 : 0);
  const std::optional<level::LevelValues> row = level::LevelFor(curlevel, env);
  if (!row) return;
  // The row can only switch this on; a value already true stays true. `destroy` below works the
  // same way.
  if (row->rate) rate = true;
  if (!row->eventName.empty()) {
    const std::string now = timestamp::GeneralDateTimeText(timestamp::ToLocal(timestamp::UtcNow()));
    analytics::LogEvent(row->eventName, row->eventParam, now);
  }
  if (row->destroy) destroy = true;
  // A row with 6 bullets gives board index 4, scoreboard 3 and a hit count of 6.
  CurretnLevel(row->group, row->bullets, row->target, row->bullets - 2, row->bullets - 3,
               row->bullets);
}

void gameplaymanager::CurretnLevel(int levelNo, int bulletCount, int targetScore, int boardIndex,
                                   int scoreBoardIndex, int hitcountno) {
  bulletcount = bulletCount;
  tagdetection* score = tagdetection::share.get();
  if (score) {
    score->levelboardindex = boardIndex;
    score->hitcount = hitcountno;
    // A level with 2 bullets asks for scoreboard -1, and the range check then shows none.
    if (scoreBoardIndex >= 0 && static_cast<size_t>(scoreBoardIndex) < score->scoreboards.size())
      objects::SetShown(score->scoreboards[static_cast<size_t>(scoreBoardIndex)], true);
  }
  if (levelNo >= 0 && static_cast<size_t>(levelNo) < levels.size()) {
    objects::SetShown(levels[static_cast<size_t>(levelNo)], true);
    // Remembered so that TargetsInLevel can count the boards of this group.
    shownGroup_ = levels[static_cast<size_t>(levelNo)];
  }
  targetvalue = targetScore;
  objects::SetLabel(leveltargettext, targetvalue);
}

// Needs OpenCurrentLevel to have run, because the target value and the shown group come from
// there.
void gameplaymanager::TextValuesDisplay() {
  objects::SetLabel(target, targetvalue);
  if (tagdetection* score = tagdetection::share.get()) {
    objects::SetLabel(noofshots, score->hitcount);
    // The player counts the boards standing in the level; `boardcount` is the spawners' counter
    // and stays 3 in levels without spawners.
    const int standing = TargetsInLevel();
    objects::SetLabel(boards, standing > 0 ? standing : score->boardcount);
  }
}

// Counts the direct children that are switched on themselves, so boards already hidden drop out;
// deeper descendants are not counted. The result is 0 when no group was shown.
int gameplaymanager::TargetsInLevel() const {
  const GameObject* root = shownGroup_.get();
  if (!root) return 0;
  int count = 0;
  for (ObjectHandle child : root->children())
    if (child.valid() && child->activeSelf()) ++count;
  return count;
}

Routine gameplaymanager::PopUp() {
  objects::SetShown(levelpopup, true);
  co_await wait::Seconds(kPopUpSeconds);
  objects::SetShown(levelpopup, false);
}

void gameplaymanager::PopUpClosed() {
  objects::SetShown(levelpopup, false);
}

int gameplaymanager::Score() const {
  const tagdetection* score = tagdetection::share.get();
  return score ? score->totalcount : 0;
}

void gameplaymanager::CheckGameOver() {
  log::Info("tis is check game over ............  ." + std::to_string(bulletcount));
  tagdetection* score = tagdetection::share.get();
  GameUI* screens = GameUI::instance.get();
  if (!score || !screens) return;  // not a complete level scene: nothing can be decided
  // The score is tested before the bullets, so reaching the target with the last bullet is a win.
  if (score->totalcount >= targetvalue) {
    levelcompleted = true;
    // Labelled from `currentlevelindex`, because UnlockNewLevel may raise `curlevel`.
    objects::SetLabel(gamelevel, LevelLabel(currentlevelindex));
    UnlockNewLevel();
    screens->showDoubleCoinsPanel();
    return;
  }
  if (bulletcount <= 0) {
    if (score->levelboardindex <= 5) log::Info("............ continuePanel active true .");
    screens->ShowTimeOut();
  }
}

// Winning level 4 while 4 is the highest unlocked stores 5. `unlocklevel` itself stays 4, so a
// second call in the same scene returns at once. The last level has no successor: it sets the
// completed flag and its own number is stored again.
void gameplaymanager::UnlockNewLevel() {
  if (curlevel != unlocklevel) return;  // a replay unlocks and offers nothing
  // `status` is the previous start's flag, so a level started right after a replay makes no rating
  // offer.
  if (rate && status == 0 && levelcompleted) {
    const bool offer = ratestatus != 1 && prefs::GetInt(prefs::kRateUsRemoteConfig) != 0;
    objects::SetShown(RatePanel, offer);
  }
  const prefs::Environment env = prefs::CurrentEnvironment();
  if (curlevel == kLastLevel) {
    prefs::SetInt(prefs::kCompletedPair.For(env), 1);
  } else {
    curlevel += 1;
  }
  // Saved with the coins, which every win pays next.
  prefs::SetInt(prefs::kUnlockLevelsPair.For(env), curlevel);
}

void gameplaymanager::UpdateCoins() {
  PayCoins(Score());
}

void gameplaymanager::UpdateCoinsDouble() {
  PayCoins(2 * Score());
}

// Each call pays again, so a win should lead to either the single or the double payment: a score
// of 10 adds 10 or 20.
void gameplaymanager::PayCoins(int coins) {
  TotalCoins += coins;
  prefs::SetInt(prefs::kCoins, TotalCoins);
  prefs::Save();
  objects::SetLabel(earnedCoins, coins);
}

// Hides the board only in levels that have `destroy` set, and only if the last shot scored;
// DestroyBoard skips both conditions.
void gameplaymanager::GameStatus() {
  const ShotReport* shot = ShotReport::Last();
  if (shot && shot->scoredHit() && destroy) StartRoutine(HideBoard());
}

void gameplaymanager::DestroyBoard() {
  StartRoutine(HideBoard());
}

Routine gameplaymanager::HideBoard() {
  co_await wait::Seconds(kHideBoardSeconds);
  // The board hit last when the wait ends, which a quicker second hit may have changed.
  if (const ShotReport* shot = ShotReport::Last()) objects::SetShown(shot->zoneParent(), false);
}

// Returns to the level list of the world being played, as stored in the preferences.
void gameplaymanager::nextbuttonclick() {
  scene::LoadScene(prefs::GetInt(prefs::kModernCity) == 1 ? scenes::kCityList
                                                          : scenes::kOpenGroundList);
}

void gameplaymanager::RateButtonClose() {
  objects::SetShown(RatePanel, false);
  // Also withdraws the offer, so a later UnlockNewLevel in this scene leaves the panel alone;
  // onratepanelclose merely hides it.
  rate = false;
}

void gameplaymanager::onratepanelclose() {
  objects::SetShown(RatePanel, false);
}

}  // namespace pf
