/*
 * Runs the main menu: button handlers load the city list, swap to the environment canvas, open
 * pages or quit, while Update hands the back key to OnBackKey. The sound state lives in the
 * preference `prefs::kSU`. Start reads it and soundcheck flips it, and both apply it through
 * playSound and muteSouds, which set the icons and volumes but store nothing themselves.
 */
#include "menu/MainUI.h"

#include "platform/Time.h"

#include "core/PrefKeys.h"
#include "core/SceneObjects.h"
#include "core/Scenes.h"
#include "core/SoundManager.h"
#include "menu/CoinManager.h"
#include "menu/MenuObjects.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/QuitPlugin.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/Url.h"

namespace pf {

using objects::IsShown;
using objects::SetShown;

namespace {

// The start-up panels that cover the menu while the launch sequence and the privacy gate run.
ObjectHandle LaunchLoadingCanvas() {
  return menu::PanelOfComponent("LaunchAds", "LoadingCanvas");
}
ObjectHandle PrivacyPanel() {
  return menu::PanelOfComponent("PrivacyPolicy", "privacypolicy");
}

// Without a coin manager this gives a null handle, which counts as hidden in OnBackKey.
ObjectHandle CoinPanel() {
  return CoinManager::instance ? CoinManager::instance->coinShop : ObjectHandle{};
}

}  // namespace

void MainUI::Awake() {
  // The time scale outlives scenes: a level left from a slowed or paused moment must not freeze
  // the menu's tweens, routines and loading bars.
  Time::SetTimeScale(1.0f);
  scene::DontDestroyOnLoad(bgsound);
  instance = RefTo(this);
}

void MainUI::Start() {
  prefs::WriteDefault(prefs::kSU);
  if (getSoundValue() != 0) {
    playSound();
  } else {
    muteSouds();
  }
}

void MainUI::Update() {
  if (Input::GetKeyDown(Key::kEscape)) OnBackKey();
}

// With nothing shown, the press opens the quit confirmation. Otherwise it closes the exit panel
// or, failing that, the reward panel. The coin panel is tested separately, so one press can close
// it together with either of those. The loading canvas and the privacy panel only block: while one
// of them is the sole panel shown, the press does nothing.
void MainUI::OnBackKey() {
  const ObjectHandle coinPanel = CoinPanel();
  const bool anyShown = IsShown(exitPanel) || IsShown(RewardPanel) || IsShown(coinPanel) ||
                        IsShown(LaunchLoadingCanvas()) || IsShown(PrivacyPanel());
  if (!anyShown) {
    mainpanelsound();
    SetShown(exitPanel, true);
    return;
  }
  if (IsShown(exitPanel)) {
    SetShown(exitPanel, false);
  } else if (IsShown(RewardPanel)) {
    SetShown(RewardPanel, false);
  }
  if (IsShown(coinPanel)) {
    log::Info("coins panel is active");
    SetShown(coinPanel, false);
  }
}

void MainUI::play() {
  scene::LoadScene(scenes::kCityList);
}

void MainUI::SelectEnvironment() {
  SetShown(SwitchCanvas, true);
  SetShown(gameObject(), false);
}

void MainUI::settingButtonClicked() {
  // The animator's flag is itself the open state, so flipping it needs no copy here that could
  // drift.
  if (settingAnimator) settingAnimator->SetBool("disp", !settingAnimator->GetBool("disp"));
  makeButtonClickSound();
}

void MainUI::TermsAndPolicy(int n) {
  OpenUrl(n == 1 ? termsUrl : privacyUrl);
}

void MainUI::quiteGame() {
  app::Quit();
}

void MainUI::QuitApplication() {
  quitplugin::Exit();
  log::Info("Working............");
}

int MainUI::getSoundValue() const {
  return prefs::GetInt(prefs::kSU);
}

void MainUI::setSoundValue(int val) {
  prefs::SetInt(prefs::kSU, val);
  prefs::Save();
}

void MainUI::soundcheck() {
  // Only 1 counts as on here, so a stored 2 turns sound on (and writes 1).
  if (getSoundValue() == 1) {
    setSoundValue(0);
    muteSouds();
  } else {
    setSoundValue(1);
    playSound();
  }
  prefs::Save();
}

void MainUI::muteSouds() {
  SetShown(soundoff, true);
  SetShown(soundon, false);
  // Muting sets the volumes to zero and stops no source, so playSound only has to raise them
  // again.
  sound::SetVolumes(totalaudiosourses, 0.0f);
}

void MainUI::playSound() {
  SetShown(soundon, true);
  SetShown(soundoff, false);
  sound::SetVolumes(totalaudiosourses, 1.0f);
}

void MainUI::makeButtonClickSound() {
  if (!totalaudiosourses.empty() && totalaudiosourses[0])
    totalaudiosourses[0]->PlayOneShot(buttonClickSound);
}

// Panel sounds use the second source and button clicks the first; a shorter list or an empty entry
// just stays silent.
void MainUI::mainpanelsound() {
  if (totalaudiosourses.size() > 1 && totalaudiosourses[1])
    totalaudiosourses[1]->PlayOneShot(panelsound);
}

}  // namespace pf
