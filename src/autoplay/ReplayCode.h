#pragma once
// Shot replay codes: one level's play as a short text a player can paste. A code holds what the
// play started from (the seed, the level scene and level, a hash of the level's content, the
// screen size, the wall clock, the preferences at the scene's load) and the inputs, each with
// its frame; and what the play ended in (score, a hash of the preferences and of the analytics
// events sent during the level), so a replay can say whether it came out the same.
//
// Each frame is 1/60 s of real time unless the code says otherwise: a frame the window stepped
// by more ticks (a slow frame) is listed with its count. A play in the window, where an ad stays
// until the player closes it, lists the frames before which the player did.
//
// The text: "PFR1-" and the payload, zlib-deflated and written in URL-safe base64. A code is
// outside input: Decode checks every part and names what is wrong; it never trusts a length or
// a count it has not checked.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "autoplay/InputTape.h"
#include "engine/Clock.h"
#include "platform/Analytics.h"
#include "platform/Preferences.h"
#include "platform/Random.h"

namespace pf::autoplay {

struct ReplayOutcome {
  int score = 0;
  uint64_t prefsHash = 0;
  uint64_t eventsHash = 0;
  bool operator==(const ReplayOutcome&) const = default;
};

// A frame longer than one tick of 1/60 s.
struct FrameStep {
  uint32_t frame = 0;
  int ticks = 1;
  bool operator==(const FrameStep&) const = default;
};
inline constexpr int kMaxFrameTicks = 20;  // the clock's longest frame (1/3 s)
// The wall clock at a frame of a play whose clock runs: `start` plus the real time since the
// level's first frame, whole 100 ns ticks.
int64_t RunningClock(int64_t start, double realtimeAtStart, double realtimeNow);
// The real time of a frame of `ticks` ticks, the same double everywhere it is computed.
inline double TickSeconds(int ticks) {
  return static_cast<double>(ticks) / 60.0;
}

struct ReplayCode {
  uint64_t seed = 0;
  int buildIndex = 0;
  int level = 0;
  uint64_t contentHash = 0;
  int screenWidth = 0, screenHeight = 0;
  std::optional<int64_t> clockTicks;
  // The wall clock ran on with the game's real time from clockTicks (a play in the window); else
  // it stood still there.
  bool clockRuns = false;
  // The game clock when the level started; codes made before it was kept have none.
  std::optional<Clock::Phase> phase;
  // The random source's state when the level started (in place of the seed: a play recorded
  // outside the bot starts wherever the source stood).
  std::optional<RandomSource::State> random;
  std::vector<PrefEntry> prefs;
  uint32_t frames = 0;
  std::vector<TapeEvent> events;
  std::vector<FrameStep> steps;  // in frame order, each frame once
  // Shown ads waited for the player's close (the window) instead of closing after their course;
  // the frames before which the player closed the ad on screen, in order.
  bool playerClosesAds = false;
  std::vector<uint32_t> adCloses;
  ReplayOutcome outcome;
};

inline constexpr std::string_view kReplayPrefix = "PFR1-";
// Longest accepted code text and payload, far above any real level's.
inline constexpr size_t kMaxCodeChars = 64 * 1024;
inline constexpr size_t kMaxPayloadBytes = 256 * 1024;
inline constexpr uint32_t kMaxReplayFrames = 2'000'000;

std::string EncodeReplay(const ReplayCode& code);

// A code's text, written the first time it is read: writing compresses the play, and most codes
// of a long run are never read. Copies share nothing they could change; each writes the same text.
class ReplayText {
 public:
  ReplayText() = default;
  ReplayText(std::string text) : text_(std::move(text)) {}  // a text already written
  static ReplayText Of(ReplayCode code);
  const std::string& str() const;
  bool empty() const { return str().empty(); }

 private:
  mutable std::optional<std::string> text_;
  std::shared_ptr<const ReplayCode> code_;
};
// False with `error` naming what is wrong (and where) for anything but a well-formed code.
bool DecodeReplay(std::string_view text, ReplayCode& out, std::string& error);

uint64_t HashPrefs(const std::vector<PrefEntry>& entries);
uint64_t HashEvents(const std::vector<analytics::Event>& events);
// The same hash built one event at a time.
class EventsHash {
 public:
  void Add(const analytics::Event& e);
  uint64_t value() const { return h_; }

 private:
  uint64_t h_ = 0xcbf29ce484222325ull;
};
// Positions are kept to 1/16 pixel so a recorded event is exactly what a replay posts.
Vec2 QuantisePosition(Vec2 p);

}  // namespace pf::autoplay
