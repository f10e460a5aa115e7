#pragma once
// LevelRecorder: records the play of every level, whoever plays it (a player in the window, a
// script, the bot), so that the level-complete screen can offer the level's shot replay code.
//
// At the first frame after a level scene loads it notes what the play starts from (the level,
// its content hash, the screen, the wall clock, the clock's phase, the random source's state,
// the preferences); then every input posted to the world, with its frame, and each frame longer
// than one tick, and in the window the frames before which the player closed an ad; when the
// level-complete screen comes up it notes how the play ended (score, preferences and the level's
// analytics events) and sets the code as the last level's code (platform/LevelReplay.h), to be
// written (compressed) when first asked for. A frame off the 1/60 s grid, or a play too long for
// a code, leaves the level without one (logged).
//
// Cost: a copy of the preferences per level and 24 bytes per input; nothing else per frame but
// a look at the scene's load count and, in a level, whether the complete screen is up.
//
// Owns: the recording under way. Lives as long as its world (a frame stepper the world owns);
// takes the world input's post filter.
#include <cstdint>
#include <string>
#include <vector>

#include "autoplay/ReplayCode.h"
#include "engine/World.h"
#include "platform/Handle.h"

namespace pf::autoplay {

class LevelRecorder : public World::FrameStepper {
 public:
  // The world's recorder, made and hooked in on the first call.
  static LevelRecorder& Install(World& world);

  void Step() override {}
  // The program's ads wait for the player's close (the window): the closes are recorded.
  void SetPlayerClosesAds(bool on) { playerClosesAds_ = on; }
  bool recording() const { return recording_; }
  // Inputs recorded in the level under way.
  size_t inputs() const { return code_.events.size(); }

 private:
  void Hook(World& world);
  void FrameStart();
  void FrameEnd();
  bool Posted(InputEvent& e);
  void Begin();
  void Finish();
  void Abandon(const std::string& why);
  void Stop();

  World* world_ = nullptr;
  uint64_t loadsSeen_ = 0;
  bool recording_ = false;
  uint32_t frame_ = 0;
  ReplayCode code_;
  ObjectHandle completeScreen_;      // the level-complete screen of the level under way
  std::vector<InputEvent> pending_;  // posted since the last frame started
  EventsHash events_;
  uint64_t eventsSeen_ = 0;
  bool playerClosesAds_ = false;
  bool adShownAtFrameEnd_ = false;
  // A level on the system's clock has it pinned and running on with the game's real time, so a
  // replay reads the same time stamps; released when the recording ends.
  bool pinnedClock_ = false;
  double realtimeAtStart_ = 0;
};

// Whether a scene is one of the level scenes (they hold the levels a code replays).
bool IsLevelSceneIndex(int buildIndex);

}  // namespace pf::autoplay
