/*
 * Runs a level list for the environment its subclass names. Start opens the buttons of the
 * unlocked levels and publishes the list's values in the subclass's share record. Picking a level
 * stores its index and starts a routine that fills the loading bar frame by frame, then loads the
 * scene that the environment flags and the index select.
 */
#include "menu/LevelListBase.h"

#include <string>

#include "core/PrefKeys.h"
#include "core/SceneObjects.h"
#include "core/Scenes.h"
#include "menu/MenuObjects.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace pf {

void LevelListBase::OnEnable() {
  if (levelScrollbar) levelScrollbar->SetValue(0.0f);
}

void LevelListBase::Start() {
  prefs::WriteDefault(prefs::kUnlockLevelsPair.For(environment()));
  prefs::WriteDefault(prefs::kCompletedPair.For(environment()));
  unlocklevels();
  shareRecord().list = RefTo(this);
  shareRecord().exists = true;
  // The SyncShare inside unlocklevels ran before the record named this list and so wrote nothing;
  // this call publishes the values.
  SyncShare();
}

void LevelListBase::SyncShare() {
  LevelListShare& s = shareRecord();
  // Only the list that claimed the record last may write it, so an older list cannot overwrite its
  // values.
  if (s.list != RefBase(RefTo(this))) return;
  s.levelindexvalue = levelindexvalue;
  s.currentlevel = currentlevel;
}

void LevelListBase::Update() {
  // Once a level is loading the back key is ignored, so it cannot start a second scene load.
  if (Input::GetKeyDown(Key::kEscape) && !loading) scene::LoadScene(scenes::kMainMenu);
}

void LevelListBase::SetButton(size_t entry, bool newest) {
  // An unlocked count larger than the button list is harmless, as entries past its end are
  // skipped.
  if (entry < levels.size()) menu::OpenLevelButton(levels[entry], newest);
}

void LevelListBase::unlocklevels() {
  currentlevel = prefs::GetInt(prefs::kUnlockLevelsPair.For(environment()));
  for (int level = 0; level < currentlevel; ++level) {
    // With currentlevel 3, entries 0 to 2 are opened and only entry 2 is marked newest.
    const bool newest = level == currentlevel - 1;
    SetButton(static_cast<size_t>(level), newest);
    if (newest && currentlevel >= kLaterLevelsFrom && levelScrollbar)
      levelScrollbar->SetValue(kLaterLevelsScroll);
  }
  // A completed list has no newest level left to point at.
  if (prefs::GetInt(prefs::kCompletedPair.For(environment())) == 1)
    SetButton(kLevelCount - 1, false);
  SyncShare();
}

void LevelListBase::levelselct(int index) {
  levelindexvalue = index;
  prefs::SetInt(prefs::kCurrentLevelPair.For(environment()), index);
  SyncShare();
  StartRoutine(loadingScene());
  log::Info("CurrentLevel" + std::to_string(index));
}

Routine LevelListBase::loadingScene() {
  log::Info("CurrentLevel------" + std::to_string(levelindexvalue));
  objects::SetShown(loadingPanel, true);
  loading = true;
  // Without a bar the routine still runs its frames on a fill of its own.
  float ownFill = 0.0f;
  for (;;) {
    float& fill = loadfillArea ? loadfillArea->fillAmount : ownFill;
    // The step is per frame and not scaled by elapsed time, so the wait lasts longer at a lower
    // frame rate.
    fill += loadingSpeed * kFillStep;
    if (fill >= 1.0f) break;
    co_await wait::NextFrame();
  }
  log::Info("LoadingCompleted....");
  LoadChosenScene();
  co_await wait::NextFrame();
}

void LevelListBase::LoadChosenScene() {
  if (prefs::GetInt(prefs::kModernCity) != 1 && prefs::GetInt(prefs::kOpenGround) != 1) {
    // Reached without the environment screen (neither flag set): rather than
    // leave the bar full and the back key blocked, enter this list's own
    // environment and record that choice.
    const bool city = environment() == prefs::Environment::kCity;
    log::Info(city ? "No environment chosen, entering the city"
                   : "No environment chosen, entering the open ground");
    prefs::SetInt(prefs::kModernCity, city ? 1 : 0);
    prefs::SetInt(prefs::kOpenGround, city ? 0 : 1);
  }
  if (prefs::GetInt(prefs::kModernCity) == 1) {
    // Clearing the other flag leaves just one set; if both were 1, the city wins.
    prefs::SetInt(prefs::kOpenGround, 0);
    if (levelindexvalue < kFirstNightLevel) {
      scene::LoadScene(scenes::kCityDayLevel);
      log::Info("DayMode...");
    } else {
      scene::LoadScene(scenes::kCityNightLevel);
      log::Info("NightMode...");
    }
    log::Info("City------");
  } else {
    prefs::SetInt(prefs::kModernCity, 0);
    scene::LoadScene(scenes::kOpenGroundLevel);
    log::Info("Ground---------------");
  }
}

}  // namespace pf
