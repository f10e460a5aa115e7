#pragma once
// A level scene built in code with every reference the level components use, registered under the
// three level scene names, plus empty stand-ins for the menu and list scenes. The gun and the
// bullet-time preset are played by the fixture: Hit() is what the preset does on a scoring hit,
// SpendBullet() what the gun does at the end of its bolt cycle.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "ads/InterstitialAds.h"
#include "ads/RewardVideoAds.h"
#include "core/PrefKeys.h"
#include "core/Scenes.h"
#include "core/SoundManager.h"
#include "engine/InputState.h"
#include "engine/backends/null/MemoryPreferences.h"
#include "level/DoubleCoinsManager.h"
#include "level/GameManager.h"
#include "level/GameUI.h"
#include "level/StreamVideo.h"
#include "level/gameplaymanager.h"
#include "level/tagdetection.h"
#include "platform/Analytics.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/Time.h"
#include "platform/Toast.h"
#include "platform/UI.h"
#include "weapon/AP_BulletFollowPreset.h"

namespace pf::test {

// Records the coin balance at every flush, so a test can tell a write was saved.
class SavingPrefs : public MemoryPreferences {
 public:
  bool Save() override {
    savedCoins.push_back(GetInt("Coins"));
    return true;
  }
  std::vector<int> savedCoins;
};

struct LevelSceneRefs {
  Ref<gameplaymanager> manager;
  Ref<tagdetection> score;
  Ref<GameUI> screens;
  Ref<GameManager> controls;
  Ref<DoubleCoinsManager> coins;
  Ref<SoundManager> sound;
  Ref<StreamVideo> video;
  Ref<AP_BulletFollowPreset> preset;
  Ref<InterstitialAds> interstitial;
  Ref<RewardVideoAds> rewarded;
  std::vector<ObjectHandle> groups;  // 40, each with two targets
  std::vector<ObjectHandle> panels;  // 6, panel k with k + 3 label slots
};

class LevelSceneTest : public ::testing::Test {
 protected:
  static constexpr int kTargetsPerGroup = 2;

  void SetUp() override {
    gameplaymanager::instance = {};
    tagdetection::share = {};
    GameUI::instance = {};
    GameManager::instance = {};
    DoubleCoinsManager::instance = {};
    SoundManager::instance = {};
    StreamVideo::instance = {};
    AP_BulletFollowPreset::share = {};
    InterstitialAds::instance = {};
    RewardVideoAds::instance = {};
    analytics::ClearCaptured();
    toast::ClearCaptured();
    auto prefs = std::make_unique<SavingPrefs>();
    prefs_ = prefs.get();
    w->SetPreferences(std::move(prefs));
    for (int i : {scenes::kMainMenu, scenes::kOpenGroundList, scenes::kCityList})
      w->AddScene({i, "other" + std::to_string(i), [] { return true; }});
    for (const scenes::LevelScene& s : scenes::kLevelScenes)
      w->AddScene({s.buildIndex, std::string(s.name), [this] { return Build(); }});
  }

  void TearDown() override { Time::SetTimeScale(1.0f); }

  // How many log lines since the test began read exactly `text`.
  static int LogCount(std::string_view text) {
    int n = 0;
    for (const LogLine& l : log::Captured()) n += l.text == text;
    return n;
  }
  static int InterstitialShows() { return LogCount("inside ShowInterstitialAd"); }
  static int RewardedShows() { return LogCount("Inside ShowRewardedVideo "); }

  // Stores the choice the level list would, then loads the scene and runs its first frame.
  void Enter(int buildIndex, int levelNo, int unlocked) {
    const bool open = buildIndex == scenes::kOpenGroundLevel;
    prefs::SetInt(open ? prefs::kCurrentLevel : prefs::kCurrentLevelCity, levelNo);
    prefs::SetInt(open ? prefs::kUnlockLevels : prefs::kUnlockLevelsCity, unlocked);
    ASSERT_TRUE(w->LoadNow(buildIndex));
    w.Frame();
  }
  void EnterOpenGround(int levelNo, int unlocked = 1) {
    Enter(scenes::kOpenGroundLevel, levelNo, unlocked);
  }

  // The bullet-time preset's scoring step for a hit; the board is the zone's parent.
  void Hit(const std::string& tag, ObjectHandle board = {}) { s.preset->ScoreHit(tag, board); }
  // What the gun does at 90 % of its bolt cycle.
  void SpendBullet() {
    s.score->hitcount -= 1;
    s.manager->bulletcount -= 1;
    s.manager->CheckGameOver();
    s.preset->fired = false;
  }
  void Shot(const std::string& tag) {
    if (!tag.empty()) Hit(tag);
    SpendBullet();
  }

  // Presses and releases the phone's back key over one frame each.
  void BackKey() {
    w->input().Post({InputEvent::Type::kKeyDown, static_cast<int>(Key::kEscape)});
    w.Frame();
    w->input().Post({InputEvent::Type::kKeyUp, static_cast<int>(Key::kEscape)});
    w.Frame();
  }

  std::string Label(const Ref<Text>& t) const { return t.valid() ? t->text : "<none>"; }
  std::string PanelLabel(size_t panel, size_t slot) const {
    return s.panels[panel]->GetChild(slot)->GetChild(0)->GetComponent<Text>()->text;
  }
  static bool Shown(ObjectHandle o) { return o.valid() && o->activeInHierarchy(); }
  ObjectHandle Named(const std::string& path) const { return scene::FindIncludingInactive(path); }
  int Int(const prefs::IntKey& key) const { return prefs::GetInt(key); }

  TestWorld w;
  SavingPrefs* prefs_ = nullptr;
  LevelSceneRefs s;

 private:
  ObjectHandle Make(const std::string& name, ObjectHandle parent, bool active = true) {
    ObjectHandle o = scene::CreateObject(name, parent);
    o->SetActive(active);
    return o;
  }
  Ref<Text> MakeText(const std::string& name, ObjectHandle parent, const std::string& text = "") {
    Text* t = Make(name, parent)->AddComponent<Text>();
    t->text = text;
    return RefTo(t);
  }
  template <class T>
  Ref<T> AddTo(ObjectHandle o) {
    return RefTo(o->AddComponent<T>());
  }

  bool Build() {
    s = {};
    ObjectHandle root = Make("Level", {});
    ObjectHandle hud = Make("Hud", root);
    s.manager = AddTo<gameplaymanager>(root);
    s.score = AddTo<tagdetection>(root);
    s.controls = AddTo<GameManager>(root);
    s.coins = AddTo<DoubleCoinsManager>(root);
    s.sound = AddTo<SoundManager>(root);
    s.preset = AddTo<AP_BulletFollowPreset>(root);
    // The ad slots come from the main menu and outlive the level scenes: one object, made once.
    if (InterstitialAds::instance.valid()) {
      s.interstitial = InterstitialAds::instance;
      s.rewarded = RewardVideoAds::instance;
    } else {
      ObjectHandle slots = Make("Ads", {});
      s.interstitial = AddTo<InterstitialAds>(slots);
      s.rewarded = AddTo<RewardVideoAds>(slots);
    }
    ObjectHandle ui = Make("Canvas", root);
    ui->AddComponent<Canvas>();
    s.screens = AddTo<GameUI>(ui);
    ObjectHandle videoObject = Make("Video", root);
    s.video = AddTo<StreamVideo>(videoObject);
    s.video->WatchVideoPanelImage = AddTo<Image>(Make("PanelImage", videoObject));
    s.video->WatchVideoPopupImage = AddTo<Image>(Make("PopupImage", videoObject));
    s.video->WatchVideoPanelImage->SetEnabled(false);
    s.video->WatchVideoPopupImage->SetEnabled(false);

    ObjectHandle groups = Make("Groups", root);
    for (int g = 0; g < 40; ++g) {
      ObjectHandle group = Make("Group" + std::to_string(g + 1), groups, false);
      for (int t = 0; t < kTargetsPerGroup; ++t) {
        ObjectHandle target = Make("Target" + std::to_string(t), group);
        ObjectHandle stand = Make("Stand", target);
        Make("Base", stand);
        Make("Board", stand);  // child 1 of child 0: the part hidden in levels 13, 31, 36
      }
      s.groups.push_back(group);
    }
    s.manager->levels = s.groups;

    ObjectHandle boards = Make("ScoreBoards", root);
    std::vector<Ref<Text>>* arrays[] = {&s.score->b1score, &s.score->b2score, &s.score->b3score,
                                        &s.score->b4score, &s.score->b5score, &s.score->b6score};
    for (int k = 0; k < 6; ++k) {
      ObjectHandle panel = Make("Board" + std::to_string(k + 3), boards, false);
      for (int i = 0; i < k + 3; ++i)
        arrays[k]->push_back(MakeText("Text", Make("Slot" + std::to_string(i), panel), "-"));
      s.panels.push_back(panel);
    }
    s.score->scoreboards = s.panels;
    s.score->gamescore = MakeText("GameScore", hud);

    gameplaymanager& m = *s.manager;
    m.targetvalue = 99;  // the scene's value until the table sets it
    m.levelpopup = Make("LevelPopup", ui, false);
    m.RatePanel = Make("RatePanel", ui, false);
    m.target = MakeText("Target", hud);
    m.noofshots = MakeText("NoOfShots", hud);
    m.boards = MakeText("BoardsText", hud);
    m.Mainshots = MakeText("MainShots", hud);
    m.gamelevel = MakeText("GameLevel", hud);
    m.LevelText = MakeText("LevelText", hud);
    m.leveltargettext = MakeText("LevelTargetText", hud);
    m.watchAdPopUp = Make("WatchAdPopUp", ui, false);
    m.earnedCoins = MakeText("EarnedCoins", hud);

    GameUI& g = *s.screens;
    g.gameOverPanel = Make("GameOverPanel", ui, false);
    Make("Frame", g.gameOverPanel);
    Make("CrossPromotion", g.gameOverPanel, false);
    g.timegameover = Make("TimeGameOver", ui, false);
    Make("Frame", g.timegameover);
    Make("CrossPromotion", g.timegameover, false);
    g.continuePanel = Make("ContinuePanel", g.timegameover);
    g.gun = Make("Gun", root);
    g.levelfailedscore = MakeText("LevelFailedScore", g.timegameover);
    g.bulletCountText = MakeText("BulletCountText", hud);
    g.doubleCoinsPanel = Make("DoubleCoinsPanel", ui, false);
    g.GameCompletedPanel = Make("GameCompletedPanel", ui, false);
    g.levelPopUp = m.levelpopup;
    g.shootsucced = Make("ShootSucceeded", ui, false);
    g.shootfailed = Make("ShootFailed", ui, false);
    s.coins->doubleCoinsPanel = g.doubleCoinsPanel;
    for (int i = 0; i < 3; ++i)
      s.coins->earned.push_back(MakeText("Earned" + std::to_string(i), g.doubleCoinsPanel));

    GameManager& c = *s.controls;
    c.pausePanel = Make("PausePanel", ui, false);
    c.pauseButton = Make("PauseButton", hud);
    c.zoomButton = Make("ZoomButton", hud);
    c.firebutton = Make("FireButton", hud);
    c.score = Make("Score", hud);
    c.targets = Make("Targets", hud);
    c.bullets = Make("Bullets", hud);
    c.boards = Make("Boards", hud);
    c.RewardLoader = Make("RewardLoader", ui);
    c.DroneHandle = Make("Drone", root, droneStartsShown_);
    c.effectCamera = Make("EffectCamera", root);
    return true;
  }

 protected:
  bool droneStartsShown_ = false;
};

}  // namespace pf::test
