#pragma once
// Bot: plays the game as a person would, through the input queue only. It looks at the screen
// (which buttons a tap reaches, which panels are up) and at the scene (the camera, where the
// zones are and how they move) to decide, and then acts with taps, mouse drags, keys and the
// wheel (InputTape). It never calls a game component.
//
// From any screen it goes on: it accepts a modal panel's accept or close button, collects the
// daily reward, opens the environment screen, buys the city when it has the coins, picks the next
// level it has not won, and in a level aims (the zone's projection through the view camera,
// leading a mover and holding over for the bullet's fall), opens and steps the scope for far
// zones, fires, waits out the bullet-time camera, doubles its coins with a rewarded video where
// offered, continues a failed level after a video, and moves on.
//
// Owns: its options, the tape, its progress through the levels. Uses the driver's world and
// frames (not owned) and writes what happens into a PlayReport. Invariants: input is posted only
// through the tape; a level is played from the frame its scene is loaded (the tape is marked and
// the random source seeded there), so a level's tape replays it in the same state.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "autoplay/InputTape.h"
#include "autoplay/PlayReport.h"
#include "autoplay/ReplayCode.h"
#include "autoplay/Screen.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace pf {
class ScenarioDriver;
}

namespace pf::autoplay {

struct BotOptions {
  uint64_t seed = 1;
  int levelsPerEnvironment = 40;  // fewer: a short run of the first open-ground levels only
  bool watchAds = true;           // double the coins and continue after a video
  bool printCodes = false;        // write each won level's replay code to standard output
  int soakLevels = 0;             // > 0: play open-ground levels round and round this many times
  int maxFrames = 200'000'000;    // the run gives up after this many frames
};

// The seed a level's play starts from: the run's seed and where the level is.
uint64_t LevelSeed(uint64_t runSeed, int buildIndex, int level);

class Bot {
 public:
  Bot(ScenarioDriver& driver, PlayReport& report, BotOptions options);

  // From the screen that is up now, plays until every level of both environments is won (or the
  // run gives up: false with the reason in `error`).
  bool PlayThrough(std::string& error);

  // Steps until the start-up has settled on the main menu (its play button can be tapped).
  bool SettleOnMainMenu(std::string& error);

  // Plays the level scene loaded now to its end screen; with `leave` it then taps on (next, or
  // home after a loss). Fills the level's record (and its replay code when it is won).
  LevelPlay PlayLevel(bool leave, int level = 0);

  // One frame of the world, timed into the report.
  void Frame();
  // Runs a frame some other way (the window's render loop) instead of the driver's.
  // Thrown out of a frame once the application is asked to quit (the window closed).
  struct QuitRequested {};

  void SetFrameRunner(std::function<void()> run) { runFrame_ = std::move(run); }
  InputTape& tape() { return tape_; }
  uint64_t frames() const { return frames_; }
  int coinsAtStart() const { return coinsStart_; }
  // Called with each level's record as it ends.
  std::function<void(const LevelPlay&)> onLevel;

 private:
  void Wait(int frames);
  bool WaitUntil(const std::function<bool()>& done, int maxFrames);
  void Tap(Vec2 at);
  void PressKey(int key);
  void Wheel(int notches);
  void MouseDrag(Vec2 from, Vec2 to);

  bool MenuStep(std::string& error);
  bool ListStep(std::string& error);
  bool LevelStep(LevelPlay& play, bool& finished, bool leave, ReplayCode& code);
  void Shoot(LevelPlay& play);
  // With tracing on, names the tappable buttons of a screen the bot keeps waiting on.
  void TraceScreen(const char* what, const std::vector<ScreenButton>& buttons);
  // Holds the mouse and drags the zone's aim point onto the cross, then fires when the shot will
  // meet the zone. Gives up (false, no shot) when no good moment comes, unless it is the `last`
  // zone to try, which it then shoots as it is.
  bool AimAndFire(ObjectHandle zone, bool last);

  int NextLevel(bool city) const;
  void SoakSampleAfterLevel();
  bool AllWon(bool city) const;

  ScenarioDriver& driver_;
  PlayReport& report_;
  BotOptions options_;
  InputTape tape_;
  uint64_t frames_ = 0;
  std::string doing_ = "starting";
  std::vector<bool> wonOpen_, wonCity_;
  bool wantCity_ = false;
  // Set by a frame that loaded another scene; waits end early at it, so a level's play starts
  // with the first frame of its scene.
  bool sceneChanged_ = false;
  int soakPlayed_ = 0;
  int coinsStart_ = 0;
  int failures_ = 0;         // plays lost in a row
  int pendingLevel_ = 0;     // the level whose button the bot tapped last
  Vec3 shotVelocity_;        // the aimed zone's velocity at the last shot (traced)
  bool continuing_ = false;  // the continue offer was taken: watch its video
  int unknownScreens_ = 0;   // level steps that recognised nothing (traced)
  std::function<void()> runFrame_;
};

}  // namespace pf::autoplay
