/*
 * Builds a replay code from the world's callbacks. The post filter queues inputs in pending_, the
 * frame-start listener stamps them with the number of the frame about to run, and the frame-end
 * listener checks the frame's length, hashes new analytics events and looks for the end of the
 * level. Finish() and Abandon() both end a recording through Stop(). Inputs, ad closes and long
 * frames are all keyed by frame_, so it must advance once per recorded frame, after the frame's
 * length is stored.
 */
#include "autoplay/LevelRecorder.h"

#include <cmath>

#include "autoplay/LevelState.h"
#include "core/PrefKeys.h"
#include "core/TimeStamp.h"
#include "engine/EngineStores.h"
#include "engine/ads/AdsService.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/LevelReplay.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace pf::autoplay {

namespace {
// A level played so long that its inputs would not fit a code is not recorded further.
constexpr size_t kMaxInputs = 200'000;
}  // namespace

bool IsLevelSceneIndex(int buildIndex) {
  return buildIndex == 2 || buildIndex == 4 || buildIndex == 5;
}

LevelRecorder& LevelRecorder::Install(World& world) {
  LevelRecorder& r = world.Stepper<LevelRecorder>();
  // world_ doubles as the hooked flag, so repeated calls do not add the listeners twice.
  if (!r.world_) r.Hook(world);
  return r;
}

void LevelRecorder::Hook(World& world) {
  world_ = &world;
  // Starting from the current count means a scene loaded before the hook is not recorded;
  // recording waits for the next load.
  loadsSeen_ = world.sceneLoadCount();
  world.AddFrameListeners([this] { FrameStart(); }, [this] { FrameEnd(); });
  world.input().SetPostFilter([this](InputEvent& e) { return Posted(e); });
}

bool LevelRecorder::Posted(InputEvent& e) {
  // Positions and wheel steps as a code writes them, so the replay posts exactly this event.
  e.position = QuantisePosition(e.position);
  e.amount = std::round(e.amount);
  // Before Begin() has run, recording_ is still false though a level scene may be active; the
  // scene test keeps those inputs for frame 0.
  if (recording_ || IsLevelSceneIndex(world_->activeSceneIndex())) pending_.push_back(e);
  return true;
}

void LevelRecorder::FrameStart() {
  if (world_->sceneLoadCount() != loadsSeen_) {
    loadsSeen_ = world_->sceneLoadCount();
    // A level left before it was completed ends here without a code.
    Stop();
    if (IsLevelSceneIndex(world_->activeSceneIndex())) Begin();
  }
  if (recording_ && pinnedClock_)
    Device().pinnedClockTicks =
        RunningClock(*code_.clockTicks, realtimeAtStart_, world_->clock().realtimeSinceStartup());
  if (recording_) {
    // The window closes an ad between frames, when the player presses its close button.
    if (playerClosesAds_ && adShownAtFrameEnd_ && !AdsService::Current().device().onScreen())
      code_.adCloses.push_back(frame_);
    // Tested before appending, so exactly 200,000 inputs still pass and one more ends the
    // recording.
    if (code_.events.size() + pending_.size() > kMaxInputs) {
      Abandon("more than " + std::to_string(kMaxInputs) + " inputs");
    } else {
      for (const InputEvent& e : pending_) code_.events.push_back({frame_, e});
    }
  }
  // Cleared even when nothing records, or old inputs would be stamped with a later frame.
  pending_.clear();
}

void LevelRecorder::Begin() {
  World& w = *world_;
  const prefs::Environment env = prefs::CurrentEnvironment();
  code_ = ReplayCode{};
  code_.buildIndex = w.activeSceneIndex();
  code_.level = prefs::GetInt(prefs::kCurrentLevelPair.For(env));
  if (code_.level < 1 || code_.level > 40) return;  // no level to replay
  code_.contentHash = LevelContentHash(code_.level);
  completeScreen_ = scene::FindIncludingInactive("Canvas/GameOverPanel");
  code_.screenWidth = Device().screenWidth;
  code_.screenHeight = Device().screenHeight;
  code_.clockTicks = Device().pinnedClockTicks;
  // A clock somebody else pinned is recorded as it stands. Only the system's clock is pinned here,
  // and pinnedClock_ remembers that, so Stop() releases no pin but the recorder's own.
  if (!code_.clockTicks) {
    code_.clockTicks = timestamp::UtcNow();
    code_.clockRuns = true;
    pinnedClock_ = true;
    realtimeAtStart_ = w.clock().realtimeSinceStartup();
    Device().pinnedClockTicks = code_.clockTicks;
  }
  code_.phase = w.clock().phase();
  code_.random = w.random().state();
  code_.prefs = w.prefs().Entries();
  code_.playerClosesAds = playerClosesAds_;
  frame_ = 0;
  events_ = EventsHash{};
  eventsSeen_ = CurrentAnalyticsStore().logged;
  recording_ = true;
}

void LevelRecorder::FrameEnd() {
  if (!recording_) return;
  World& w = *world_;
  const double seconds = w.clock().unscaledDeltaTime();
  // A frame of 0.05 s gives 3 ticks and passes. One of 0.02 s gives 1.2, rounds to 1, and is then
  // about 0.0033 s away from one tick, so the recording is abandoned.
  const int ticks = static_cast<int>(std::lround(seconds * 60.0));
  if (ticks < 1 || ticks > kMaxFrameTicks ||
      std::fabs(seconds - static_cast<float>(TickSeconds(ticks))) > 1e-7) {
    Abandon("a frame of " + std::to_string(seconds) + " s, off the 1/60 s grid");
    return;
  }
  if (ticks > 1) code_.steps.push_back({frame_, ticks});
  adShownAtFrameEnd_ = AdsService::Current().device().onScreen().has_value();
  ++frame_;
  // The level's analytics events, hashed as they come.
  const AnalyticsStore& store = CurrentAnalyticsStore();
  // The new events are the tail of the capture: with 130 logged, 127 seen and 100 captured,
  // entries 97 to 99 are added. If more are new than captured, some are gone and the hash could
  // not be completed.
  const uint64_t fresh = store.logged - eventsSeen_;
  if (fresh > store.captured.size()) {
    Abandon("more analytics events than the capture keeps");
    return;
  }
  for (size_t i = store.captured.size() - fresh; i < store.captured.size(); ++i)
    events_.Add(store.captured[i]);
  eventsSeen_ = store.logged;
  if (frame_ >= kMaxReplayFrames) {
    Abandon("more than " + std::to_string(kMaxReplayFrames) + " frames");
    return;
  }
  if (completeScreen_.valid() && completeScreen_->activeInHierarchy()) {
    const std::optional<LevelNumbers> n = ReadLevel();
    if (n && n->completed) Finish();
  }
}

void LevelRecorder::Stop() {
  recording_ = false;
  if (pinnedClock_) Device().pinnedClockTicks.reset();
  pinnedClock_ = false;
}

void LevelRecorder::Finish() {
  Stop();
  const std::optional<LevelNumbers> n = ReadLevel();
  // frame_ was already advanced for this frame, so it is a count: ending in frame 99 stores 100.
  code_.frames = frame_;
  code_.outcome =
      ReplayOutcome{n ? n->score : 0, HashPrefs(world_->prefs().Entries()), events_.value()};
  log::Info("Replay: the code of " + world_->activeSceneName() + " level " +
            std::to_string(code_.level) + " is ready (" + std::to_string(code_.events.size()) +
            " inputs, " + std::to_string(code_.frames) + " frames)");
  // Written when asked for: the level-complete screen's copy button is pressed for few levels.
  replay::SetLastLevelCode([text = ReplayText::Of(code_), level = code_.level]() -> std::string {
    if (text.str().size() <= kMaxCodeChars) return text.str();
    log::Info("Replay: level " + std::to_string(level) + " has no replay code (" +
              std::to_string(text.str().size()) + " characters, more than a code holds)");
    return {};
  });
}

void LevelRecorder::Abandon(const std::string& why) {
  Stop();
  code_.events.clear();
  log::Info("Replay: level " + std::to_string(code_.level) + " will have no replay code: " + why);
}

}  // namespace pf::autoplay
