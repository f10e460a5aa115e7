#pragma once
// MainUI: the main menu. Routes to the environment screen and the city list, opens the settings
// drawer, the terms and privacy pages and the quit confirmation, owns the menu's sound switch, and
// decides what the device back key closes while panels cover the menu.
//
// Owns: nothing; sources, panels, the drawer's animator and the music object are scene references.
// The terms and privacy addresses are settings of the scene.
// Callbacks: Awake (keeps the music object, registers), Start (sound start-up), Update (back key).
// Invariants: `instance` is the menu created last; exactly one of `soundon`/`soundoff` is shown
// after the first frame. Panels of other subsystems that are absent count as hidden.
#include <string>
#include <vector>

#include "core/SoundManager.h"
#include "platform/Animation.h"
#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/GameObject.h"

namespace pf {

class MainUI : public Component {
  PF_COMPONENT(MainUI)
 public:
  static inline Ref<MainUI> instance;

  std::vector<Ref<AudioSource>> totalaudiosourses;
  ObjectHandle exitPanel;
  std::string buttonClickSound;
  std::string panelsound;
  Ref<Animator> settingAnimator;
  ObjectHandle bgsound;
  ObjectHandle soundon;
  ObjectHandle soundoff;
  ObjectHandle SwitchCanvas;
  ObjectHandle RewardPanel;
  ObjectHandle loadingcanvas;
  // Page addresses, set in the scene.
  std::string termsUrl;
  std::string privacyUrl;

  // The music object's name; both sound components find it by this name.
  static constexpr const char* kMusicObject = sound::kMusicObject;

  void Awake() override;
  void Start() override;
  void Update() override;

  void play();
  void SelectEnvironment();
  void settingButtonClicked();
  void TermsAndPolicy(int n);
  void quiteGame();
  void QuitApplication();

  // Sound switch.
  void soundcheck();
  int getSoundValue() const;
  void setSoundValue(int val);
  void muteSouds();
  void playSound();
  void makeButtonClickSound();
  void mainpanelsound();

  static void Describe(TypeBuilder<MainUI>& t) {
    t.Field("totalaudiosourses", &MainUI::totalaudiosourses)
        .Field("exitPanel", &MainUI::exitPanel)
        .Field("buttonClickSound", &MainUI::buttonClickSound)
        .Field("panelsound", &MainUI::panelsound)
        .Field("settingAnimator", &MainUI::settingAnimator)
        .Field("bgsound", &MainUI::bgsound)
        .Field("soundon", &MainUI::soundon)
        .Field("soundoff", &MainUI::soundoff)
        .Field("SwitchCanvas", &MainUI::SwitchCanvas)
        .Field("RewardPanel", &MainUI::RewardPanel)
        .Field("loadingcanvas", &MainUI::loadingcanvas)
        .Field("termsUrl", &MainUI::termsUrl)
        .Field("privacyUrl", &MainUI::privacyUrl)
        .Op("play", &MainUI::play)
        .Op("SelectEnvironment", &MainUI::SelectEnvironment)
        .Op("settingButtonClicked", &MainUI::settingButtonClicked)
        .Op("TermsAndPolicy", &MainUI::TermsAndPolicy)
        .Op("quiteGame", &MainUI::quiteGame)
        .Op("QuitApplication", &MainUI::QuitApplication)
        .Op("soundcheck", &MainUI::soundcheck)
        .Op("setSoundValue", &MainUI::setSoundValue)
        .Op("muteSouds", &MainUI::muteSouds)
        .Op("playSound", &MainUI::playSound)
        .Op("makeButtonClickSound", &MainUI::makeButtonClickSound)
        .Op("mainpanelsound", &MainUI::mainpanelsound);
  }

 private:
  void OnBackKey();
};

}  // namespace pf
