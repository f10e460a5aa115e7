// Verbs for scenes, time and the application's life: load, frames, seconds, fps, seed, timescale,
// pause, resume, focus, home.
#include <cmath>

#include "engine/World.h"
#include "engine/scenario/ScenarioDriver.h"
#include "platform/Launcher.h"

namespace pf {

namespace {

// Any word that parses as an integer is taken as a build index, so a scene whose name is itself a
// number can be loaded only by index. The stats are touched only after LoadNow succeeds.
VerbResult Load(ScenarioDriver& d, const ScenarioArgs& a) {
  if (a.size() != 1) return VerbResult::Usage("expected a build index or a scene name");
  World& w = d.world();
  int64_t index = -1;
  if (!ParseScenarioInt(a[0], index)) {
    // There is no break, so when two scenes share a name the later entry wins.
    for (const SceneEntry& e : w.scenes())
      if (e.name == a[0]) index = e.buildIndex;
    if (index < 0) return VerbResult::Failed("load: no scene named '" + a[0] + "'");
  }
  // A number that no entry carries, such as 4294967296, must stop here, or the cast below could
  // wrap it onto another scene's index.
  bool known = false;
  for (const SceneEntry& e : w.scenes()) known = known || e.buildIndex == index;
  if (!known) return VerbResult::Failed("load: no scene with build index " + a[0]);
  if (!w.LoadNow(static_cast<int>(index)))
    return VerbResult::Failed("load: scene " + a[0] + " could not be built (see the log)");
  d.stats().scenesLoaded.push_back(w.activeSceneName());
  return VerbResult::Ok();
}

VerbResult Frames(ScenarioDriver& d, const ScenarioArgs& a) {
  int64_t n = 0;
  if (a.size() != 1 || !ParseScenarioInt(a[0], n) || n < 0 || n > kMaxScenarioFrames)
    return VerbResult::Usage("expected a whole number of frames");
  d.Frames(static_cast<int>(n));
  return VerbResult::Ok();
}

VerbResult Seconds(ScenarioDriver& d, const ScenarioArgs& a) {
  double s = 0;
  if (a.size() != 1 || !ParseScenarioDouble(a[0], s) || s < 0 || s > 1e6)
    return VerbResult::Usage("expected seconds");
  // Rounds up so that at least the asked time passes: at 0.02 s a frame, 0.05 s is 2.5 frames and
  // runs 3. Taking off 1e-9 first absorbs division error, so a quotient a hair above 6 gives 6
  // rather than 7, and 0 seconds runs no frames.
  const double frames = std::ceil(s / d.frameSeconds() - 1e-9);
  if (frames > static_cast<double>(kMaxScenarioFrames))
    return VerbResult::Usage("seconds: more than " + std::to_string(kMaxScenarioFrames) +
                             " frames at this frame rate");
  d.Frames(static_cast<int>(frames));
  return VerbResult::Ok();
}

VerbResult Fps(ScenarioDriver& d, const ScenarioArgs& a) {
  double fps = 0;
  if (a.size() != 1 || !ParseScenarioDouble(a[0], fps) || fps < 1 || fps > 1000)
    return VerbResult::Usage("expected frames per second 1..1000");
  // The new length also changes how `seconds` counts: at fps 50 a frame lasts 0.02 s, so `seconds
  // 1` then runs 50 frames.
  d.SetFrameSeconds(1.0 / fps);
  return VerbResult::Ok();
}

VerbResult Seed(ScenarioDriver& d, const ScenarioArgs& a) {
  int64_t seed = 0;
  if (a.size() != 1 || !ParseScenarioInt(a[0], seed)) return VerbResult::Usage("expected a seed");
  // A negative seed is accepted and wraps modulo 2^64, so -1 becomes 18446744073709551615.
  d.world().random().Seed(static_cast<uint64_t>(seed));
  return VerbResult::Ok();
}

VerbResult TimeScale(ScenarioDriver& d, const ScenarioArgs& a) {
  double s = 0;
  if (a.size() != 1 || !ParseScenarioDouble(a[0], s) || s < 0 || s > 100)
    return VerbResult::Usage("expected a time scale 0..100");
  d.world().clock().SetTimeScale(static_cast<float>(s));
  return VerbResult::Ok();
}

// Shared by `pause`, `resume` and `home`; asking for the state the world is already in fails
// instead of posting a second event.
VerbResult Pause(ScenarioDriver& d, const ScenarioArgs& a, bool paused) {
  if (a.size() != 0) return VerbResult::Usage("takes no arguments");
  if (d.world().applicationPaused() == paused)
    return VerbResult::Failed(paused ? "pause: already paused" : "resume: not paused");
  d.world().PostApplicationPause(paused);
  d.FrameWithBankedTime();
  return VerbResult::Ok();
}

VerbResult Focus(ScenarioDriver& d, const ScenarioArgs& a) {
  if (a.size() != 1 || (a[0] != "lost" && a[0] != "gained"))
    return VerbResult::Usage("expected lost or gained");
  d.world().PostApplicationFocus(a[0] == "gained");
  d.Frames(1);
  return VerbResult::Ok();
}

// The phone's Home key: the launcher's listener notes the press, then the game loses the focus
// (one frame) and goes to the background as `pause` does. `resume` and `focus gained` bring it
// back.
VerbResult Home(ScenarioDriver& d, const ScenarioArgs& a) {
  if (a.size() != 0) return VerbResult::Usage("takes no arguments");
  if (d.world().applicationPaused()) return VerbResult::Failed("home: already paused");
  launcher::PressHome();
  d.world().PostApplicationFocus(false);
  d.Frames(1);
  // `a` is known to be empty here, so Pause's argument check passes; if the frame above already
  // paused the application, Pause fails with its own message.
  return Pause(d, a, true);
}

}  // namespace

void AddTimeVerbs(ScenarioVerbs& v) {
  v.Add("load", "load <build index|scene name>", Load);
  v.Add("frames", "frames N", Frames);
  v.Add("seconds", "seconds S", Seconds);
  v.Add("fps", "fps F", Fps);
  v.Add("seed", "seed N", Seed);
  v.Add("timescale", "timescale S", TimeScale);
  // The verb table calls handlers with two arguments, so the lambda supplies the `paused` flag.
  v.Add("pause", "pause",
        [](ScenarioDriver& d, const ScenarioArgs& a) { return Pause(d, a, true); });
  v.Add("resume", "resume",
        [](ScenarioDriver& d, const ScenarioArgs& a) { return Pause(d, a, false); });
  v.Add("focus", "focus lost|gained", Focus);
  v.Add("home", "home", Home);
}

}  // namespace pf
