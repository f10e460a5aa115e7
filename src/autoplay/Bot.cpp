/*
 * Plays the game through its own screens. PlayThrough is the loop: it looks at the active scene
 * and hands the menu to MenuStep, the level lists to ListStep and a level to PlayLevel, and the
 * record of won levels decides where to go next. A step does one small thing and returns, so the
 * screen is read afresh each time. Input is posted to the tape and takes effect as Frame runs;
 * Frame also feeds the report and throws QuitRequested when the game is to end. SettleOnMainMenu
 * comes before PlayThrough and gets past the start-up panels.
 */
#include "autoplay/Bot.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>

#include "autoplay/LevelState.h"
#include "autoplay/Screen.h"
#include "engine/World.h"
#include "engine/ads/AdsService.h"
#include "engine/scenario/ScenarioDriver.h"
#include "platform/Analytics.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/UI.h"
#include "platform/UiElements.h"

namespace pf::autoplay {

namespace {

bool IsLevelScene(int index) {
  return index == 2 || index == 4 || index == 5;
}
// Takes in 3, the city's level list, so it means a city level only for an index that IsLevelScene
// accepts.
bool IsCityScene(int index) {
  return index >= 3 && index <= 5;
}

// The run stops when the bot loses this many plays in a row.
constexpr int kMaxFailures = 6;

int Coins() {
  return World::Get().prefs().GetInt("Coins");
}

// Returns -1 when the object, its Text or a leading number is missing. std::stoi stops at the
// first character that is no digit, so "40 coins" reads as 40.
int ReadInt(std::string_view path) {
  const ObjectHandle o = scene::Find(path);
  const Text* t = o.valid() ? o->GetComponent<Text>() : nullptr;
  if (!t) return -1;
  try {
    return std::stoi(t->text);
  } catch (...) {
    return -1;
  }
}

Vec2 ScreenSize() {
  return {static_cast<float>(Device().screenWidth), static_cast<float>(Device().screenHeight)};
}

}  // namespace

// Depends on its three inputs only, not on the order of play. Before mixing, scene 2 level 5 adds
// 2 * 1000003 + 5 = 2000011, so scenes do not share values while level numbers stay below 1000003.
// The unsigned arithmetic may wrap.
uint64_t LevelSeed(uint64_t runSeed, int buildIndex, int level) {
  // splitmix64 of the three, so neighbouring levels get unrelated sequences
  uint64_t z = runSeed * 0x9E3779B97F4A7C15ull + static_cast<uint64_t>(buildIndex) * 1000003ull +
               static_cast<uint64_t>(level);
  // These steps can each be undone on 64 bits, so different values of z never end in the same
  // seed.
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// The won lists have one slot more than there are levels, so level 40 is index 40; the checks
// start at index 1.
Bot::Bot(ScenarioDriver& driver, PlayReport& report, BotOptions options)
    : driver_(driver),
      report_(report),
      options_(options),
      tape_(driver.world().input()),
      wonOpen_(static_cast<size_t>(options.levelsPerEnvironment) + 1, false),
      wonCity_(static_cast<size_t>(options.levelsPerEnvironment) + 1, false) {
  // Developer runs: PF_AUTOPLAY_FIRST=N starts at open-ground level N, PF_AUTOPLAY_CITY=N at city
  // level N (the open ground counted as won). They write the store as if the levels before had
  // been won (and the city bought), so a developer can go straight to a level.
  Preferences& prefs = driver.world().prefs();
  auto skipTo = [&](const char* name, std::vector<bool>& won, const char* unlockKey) {
    const char* value = std::getenv(name);
    if (!value) return 0;
    // With 40 levels a value of 55 becomes 40, and text that is no number becomes 1, which marks
    // no level as won.
    const int first = std::clamp(std::atoi(value), 1, static_cast<int>(won.size()) - 1);
    for (int i = 1; i < first; ++i) won[static_cast<size_t>(i)] = true;
    // Only raises the stored unlock; a store that is already further on keeps its value.
    if (prefs.GetInt(unlockKey) < first) prefs.SetInt(unlockKey, first);
    return first;
  };
  skipTo("PF_AUTOPLAY_FIRST", wonOpen_, "unlocklevels");
  // 0 means the variable is not set. Any set value is at least 1 after the clamp, so city level 1
  // also opens the city.
  if (skipTo("PF_AUTOPLAY_CITY", wonCity_, "unlocklevelsCity") > 0) {
    std::fill(wonOpen_.begin(), wonOpen_.end(), true);
    prefs.SetInt("ModernCityUnlocked", 1);
  }
}

void Bot::Frame() {
  World& w = driver_.world();
  // Read before the frame, because the frame may load another scene: its time is booked to the
  // scene it began in.
  const bool adBefore = AdsService::Current().device().onScreen().has_value();
  const std::string scene = w.activeSceneName();
  const int index = w.activeSceneIndex();
  const auto start = std::chrono::steady_clock::now();
  if (runFrame_) {
    runFrame_();
  } else {
    driver_.Frames(1);
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  report_.AddFrame(scene, doing_, seconds);
  tape_.FrameDone();
  ++frames_;
  // Wait and WaitUntil clear this flag and stop on it.
  if (w.activeSceneIndex() != index) sceneChanged_ = true;
  // Counts an ad on the frame it comes up, so one that stays for 300 frames counts once.
  if (!adBefore && AdsService::Current().device().onScreen()) report_.AddAdShown();
  // The window was closed (or the game asked to quit): no further frame is played.
  if (w.quitRequested()) throw QuitRequested{};
}

// Stops early at a scene change: Wait(150) returns after 20 frames if the 20th changes the scene,
// as the rest was meant for the old screen.
void Bot::Wait(int frames) {
  sceneChanged_ = false;
  for (int i = 0; i < frames && !sceneChanged_; ++i) Frame();
}

// The condition is tested before each frame, so one that already holds costs none. The test after
// the loop covers the last frame run, also when that frame changed the scene.
bool Bot::WaitUntil(const std::function<bool()>& done, int maxFrames) {
  sceneChanged_ = false;
  for (int i = 0; i < maxFrames && !sceneChanged_; ++i) {
    if (done()) return true;
    Frame();
  }
  return done();
}

// Press and release go into separate frames, so the game sees the finger down for one frame. The
// release is posted even when the press changed the scene, so no finger stays down.
void Bot::Tap(Vec2 at) {
  // A finger: it also drives the pointer, as a phone reports its first finger.
  tape_.Post({InputEvent::Type::kTouchDown, 0, at, 0});
  tape_.Post({InputEvent::Type::kPointerDown, 0, at, 0});
  Frame();
  tape_.Post({InputEvent::Type::kTouchUp, 0, at, 0});
  tape_.Post({InputEvent::Type::kPointerUp, 0, at, 0});
  Frame();
}

void Bot::PressKey(int key) {
  tape_.Post({InputEvent::Type::kKeyDown, key, {}, 0});
  Frame();
  tape_.Post({InputEvent::Type::kKeyUp, key, {}, 0});
  Frame();
}

void Bot::Wheel(int notches) {
  tape_.Post({InputEvent::Type::kScroll, 0, {}, static_cast<float>(notches)});
  Frame();
}

// Three frames: press at `from`, one jump to `to`, release. The same event is reused, so each one
// carries the mouse flag and the latest position.
void Bot::MouseDrag(Vec2 from, Vec2 to) {
  InputEvent e{InputEvent::Type::kPointerMove, 0, from, 0};
  e.mouse = true;
  tape_.Post(e);
  e.type = InputEvent::Type::kPointerDown;
  tape_.Post(e);
  e.type = InputEvent::Type::kTouchDown;
  tape_.Post(e);
  Frame();
  e.position = to;
  e.type = InputEvent::Type::kPointerMove;
  tape_.Post(e);
  e.type = InputEvent::Type::kTouchMove;
  tape_.Post(e);
  Frame();
  e.type = InputEvent::Type::kPointerUp;
  tape_.Post(e);
  e.type = InputEvent::Type::kTouchUp;
  tape_.Post(e);
  Frame();
}

bool Bot::AllWon(bool city) const {
  const std::vector<bool>& won = city ? wonCity_ : wonOpen_;
  // Index 0 stands for no level and starts as false; counting it would keep the list from ever
  // being complete.
  return std::all_of(won.begin() + 1, won.end(), [](bool b) { return b; });
}

// Gives the first level not yet won, or in a soak the next of the round. With 40 levels, 39 plays
// give level 40 and 40 plays give level 1. The win that completes the open ground already counts
// as a play, so the soak goes on at level 2.
int Bot::NextLevel(bool city) const {
  if (options_.soakLevels > 0 && AllWon(false))
    return soakPlayed_ % options_.levelsPerEnvironment + 1;  // round and round the open ground
  const std::vector<bool>& won = city ? wonCity_ : wonOpen_;
  for (size_t i = 1; i < won.size(); ++i)
    if (!won[i]) return static_cast<int>(i);
  // Nothing is left to win; ListStep leaves the list before it would ask in that case.
  return 0;
}

bool Bot::SettleOnMainMenu(std::string& error) {
  doing_ = "start-up";
  // Counts looks at the screen, not frames: one look may wait 10 frames, another tap and wait 150
  // more.
  for (int tries = 0; tries < 4000; ++tries) {
    if (driver_.world().activeSceneIndex() != 0) {
      error = "start-up left the main menu";
      return false;
    }
    const std::vector<ScreenButton> buttons = TappableButtons();
    // The play button alone is not enough: while the daily reward panel is active the branches
    // below deal with that first.
    if (FindByPath(buttons, "Canvas/MainMenu/Play") && !ActiveAt("Canvas/DailyRewardPanel")) {
      Wait(30);  // the slots are released and load their first ads
      return true;
    }
    if (const ScreenButton* b = FindButton(buttons, {"CollectButton"})) {
      Tap(b->centre);
      Wait(150);
    } else if (const ScreenButton* m = FindButton(buttons, kAcceptWords)) {
      Tap(m->centre);
    } else {
      Wait(10);  // a loading screen or an ad
    }
  }
  error = "the main menu's play button never came up";
  return false;
}

// Does at most one action and returns true, to be called again on the new screen. False means the
// run cannot go on, with the reason in `error`.
bool Bot::MenuStep(std::string& error) {
  doing_ = "main menu";
  const std::vector<ScreenButton> buttons = TappableButtons();
  // Nothing is tapped while an ad is up, whatever buttons were found.
  if (AdsService::Current().device().onScreen()) {
    Wait(10);
    return true;
  }
  if (const ScreenButton* b = FindByPath(buttons, "DailyRewardPanel/Panel/CollectButton")) {
    Tap(b->centre);
    Wait(150);
    return true;
  }
  if (ActiveAt("Canvas/EnvironmentPanel")) {
    doing_ = "environment screen";
    const bool cityLocked = ActiveAt("Canvas/EnvironmentPanel/ModernCity/Lock");
    // The panels that can be open here are handled before the environment buttons, so the choice
    // below is made only once none of them offers its button.
    if (const ScreenButton* ok = FindByPath(buttons, "UnlockSuccessfulPanel/Close")) {
      Tap(ok->centre);
      return true;
    }
    if (const ScreenButton* buy = FindByPath(buttons, "BuyCityEnvironmentPanel/Unlock")) {
      const int coins = ReadInt("Canvas/EnvironmentPanel/Coins/CoinsText");
      // A wallet text that cannot be read gives -1 and so ends the run here as well.
      if (coins < 2500) {
        error = "the city costs 2500 coins and the wallet holds " + std::to_string(coins);
        return false;
      }
      report_.AddSpent(2500);
      Tap(buy->centre);
      return true;
    }
    if (FindByPath(buttons, "Canvas/CoinShop/Panel/Close")) {
      error = "the coin shop opened: not enough coins for the city";
      return false;
    }
    const char* want =
        wantCity_ ? "Canvas/EnvironmentPanel/ModernCity" : "Canvas/EnvironmentPanel/OpenGround";
    if (const ScreenButton* env = FindByPath(buttons, want)) {
      (void)cityLocked;
      Tap(env->centre);
      Wait(2);
      return true;
    }
  }
  if (const ScreenButton* play = FindByPath(buttons, "Canvas/MainMenu/Play")) {
    Tap(play->centre);
    return true;
  }
  if (const ScreenButton* m = FindButton(buttons, kAcceptWords)) {
    Tap(m->centre);
    return true;
  }
  Wait(10);
  return true;
}

bool Bot::ListStep(std::string& error) {
  doing_ = "level list";
  const bool city = driver_.world().activeSceneIndex() == 3;
  // After the last open-ground win wantCity_ is true while the open list may still be showing, and
  // this sends the bot back. A soak stays, since it replays levels already won.
  if (city != wantCity_ || (AllWon(city) && options_.soakLevels == 0)) {
    // This list is done (or the wrong one): back to the environment screen.
    PressKey(static_cast<int>(Key::kEscape));
    Wait(5);
    return true;
  }
  if (ActiveAt("Canvas/LoadingPanel")) {
    Wait(20);
    return true;
  }
  const int level = NextLevel(city);
  const std::string path = "Canvas/LevelPanel/Content/Level" + std::to_string(level);
  const std::vector<ScreenButton> buttons = TappableButtons();
  // A button that can be tapped is on screen; one that exists but is not found here goes on to the
  // scrolling below.
  if (const ScreenButton* b = FindByPath(buttons, path)) {
    if (ActiveAt(path + "/Lock")) {
      error = "level " + std::to_string(level) + " is still locked";
      return false;
    }
    // Kept for PlayThrough, which passes it to PlayLevel once the level's scene is active.
    pendingLevel_ = level;
    Tap(b->centre);
    return true;
  }
  const ObjectHandle o = scene::Find(path);
  if (!o.valid()) {
    error = "the level list shows no button for level " + std::to_string(level);
    return false;
  }
  // Scrolled out of the list's window: drag the list until the button is in the middle.
  ObjectHandle view = o->parent().valid() ? o->parent()->parent() : ObjectHandle{};
  const Vec2 at = ui::ScreenRect(o).center();
  const Vec2 mid = view.valid() ? ui::ScreenRect(view).center() : ScreenSize() * 0.5f;
  // One call drags at most 300 pixels; a button further off is reached by later calls, each
  // measuring again.
  const float dy = std::clamp(mid.y - at.y, -300.0f, 300.0f);
  const Vec2 start = mid;
  tape_.Post({InputEvent::Type::kTouchDown, 0, start, 0});
  tape_.Post({InputEvent::Type::kPointerDown, 0, start, 0});
  Frame();
  // Moves in ten steps of one frame: for a dy of 200 the finger goes 20 pixels a frame.
  for (int i = 1; i <= 10; ++i) {
    const Vec2 p = start + Vec2{0, dy * static_cast<float>(i) / 10.0f};
    tape_.Post({InputEvent::Type::kTouchMove, 0, p, 0});
    tape_.Post({InputEvent::Type::kPointerMove, 0, p, 0});
    Frame();
  }
  tape_.Post({InputEvent::Type::kTouchUp, 0, start + Vec2{0, dy}, 0});
  tape_.Post({InputEvent::Type::kPointerUp, 0, start + Vec2{0, dy}, 0});
  // Gives the list time to move before the next call reads the button's place.
  Wait(30);
  return true;
}

bool Bot::PlayThrough(std::string& error) {
  coinsStart_ = Coins();
  // A short run (fewer than 40 levels) stays on the open ground: the city's price needs them all.
  const bool fullRun = options_.levelsPerEnvironment >= 40;
  // Checked between steps only, so a level under way is played out and may pass the limit.
  while (frames_ < static_cast<uint64_t>(options_.maxFrames)) {
    // A run of 10 levels ends with the 10 open-ground wins; a run of 40 also needs the 40 city
    // wins. A soak ends on its count of plays.
    const bool done = options_.soakLevels > 0 ? soakPlayed_ >= options_.soakLevels
                                              : AllWon(false) && (AllWon(true) || !fullRun);
    if (done) {
      return true;
    }
    // Worked out on each pass, so the win that completes the open ground turns the bot to the city
    // at once.
    wantCity_ = options_.soakLevels == 0 && fullRun && AllWon(false);
    const int index = driver_.world().activeSceneIndex();
    if (IsLevelScene(index)) {
      const LevelPlay play = PlayLevel(true, pendingLevel_);
      if (play.level <= 0) {
        error = "a level scene without a level manager";
        return false;
      }
      // Only losses in a row count, as a win resets the counter; the sixth ends the run.
      if (!play.won && ++failures_ >= kMaxFailures) {
        error = play.scene + " level " + std::to_string(play.level) + " lost " +
                std::to_string(failures_) + " times in a row";
        return false;
      }
      if (play.won) failures_ = 0;
      // A level numbered past the run's list is played but not recorded, which also keeps the
      // index in range.
      if (play.won && play.level < static_cast<int>(wonOpen_.size()))
        (IsCityScene(index) ? wonCity_ : wonOpen_)[static_cast<size_t>(play.level)] = true;
      // Wins before the open ground is complete are not soak plays; they only unlock the levels
      // the soak goes round.
      if (options_.soakLevels > 0 && AllWon(false) && play.won) SoakSampleAfterLevel();
      continue;
    }
    bool ok = true;
    if (index == 0) {
      ok = MenuStep(error);
    } else if (index == 1 || index == 3) {
      ok = ListStep(error);
    } else {
      // Any other scene is a way back: its Home button if there is one, else Escape.
      const std::vector<ScreenButton> buttons = TappableButtons();
      if (const ScreenButton* home = FindButton(buttons, {"Home"})) {
        Tap(home->centre);
      } else {
        PressKey(static_cast<int>(Key::kEscape));
      }
    }
    if (!ok) return false;
  }
  error = "gave up after " + std::to_string(frames_) + " frames";
  return false;
}

void Bot::SoakSampleAfterLevel() {
  ++soakPlayed_;
  // Aims at about twenty samples: a soak of 1000 samples after play 1 and then every 50th, 21 in
  // all. Below 20 plays the division gives 0, so the minimum of 1 keeps the remainder valid and
  // samples every play.
  const int every = std::max(1, options_.soakLevels / 20);
  if (soakPlayed_ % every != 0 && soakPlayed_ != 1) return;
  World& w = driver_.world();
  report_.AddSample({soakPlayed_, w.objectCount(), w.routines().activeCount(), ResidentKB()});
}

}  // namespace pf::autoplay
