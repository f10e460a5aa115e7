// The bot in a level scene: the level's screens, and aiming and firing.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "autoplay/Bot.h"
#include "autoplay/LevelState.h"
#include "autoplay/ReplayCode.h"
#include "autoplay/Screen.h"
#include "engine/World.h"
#include "engine/ads/AdsService.h"
#include "engine/scenario/ScenarioDriver.h"
#include "platform/Analytics.h"
#include "platform/Camera.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "weapon/Gun.h"

namespace pf::autoplay {

namespace {

// PF_AUTOPLAY_TRACE=1 writes each shot's choice and outcome to standard error.
bool Tracing() {
  static const bool on = std::getenv("PF_AUTOPLAY_TRACE") != nullptr;
  return on;
}

// Aimed when the cross is this close to the aim point: in pixels, or in units at the zone when
// that is more (a far zone at low magnification).
constexpr float kAimTolerancePx = 0.3f;
constexpr float kAimToleranceUnits = 0.03f;
// Continues after a video before the bot starts the level again.
constexpr int kMaxContinues = 2;
// A moving zone is aimed at only when its radius is at least this many frames of its motion.
constexpr float kFramesOfMotionPerRadius = 4.0f;
constexpr int kSteadyFrames = 2;

bool LevelEnded() {
  return ActiveAt("Canvas/DoubleCoinsPanel") || ActiveAt("Canvas/GameOverPanel") ||
         ActiveAt("Canvas/TimeGameOver");
}

bool AdOnScreen() {
  return AdsService::Current().device().onScreen().has_value();
}

// The scope step for a zone this far: none near, the middle step at mid range, the full 33x far.
int ScopeStepFor(float distance) {
  return distance >= 200 ? 7 : distance >= 100 ? 3 : -1;
}

}  // namespace

LevelPlay Bot::PlayLevel(bool leave, int level) {
  World& w = driver_.world();
  LevelPlay play;
  play.buildIndex = w.activeSceneIndex();
  play.scene = w.activeSceneName();
  const std::optional<LevelNumbers> numbers = ReadLevel();
  if (!numbers) return play;
  // The level manager reads the chosen level at its first frame; until then the level is the one
  // whose button was tapped.
  play.level = numbers->level > 0 ? numbers->level : level;

  ReplayCode code;
  code.seed = LevelSeed(options_.seed, play.buildIndex, play.level);
  w.random().Seed(code.seed);
  code.buildIndex = play.buildIndex;
  code.level = play.level;
  code.contentHash = LevelContentHash(play.level);
  code.screenWidth = Device().screenWidth;
  code.screenHeight = Device().screenHeight;
  code.clockTicks = Device().pinnedClockTicks;
  code.prefs = w.prefs().Entries();
  code.phase = w.clock().phase();
  report_.AddEvents(analytics::Captured().size());
  analytics::ClearCaptured();
  tape_.Mark();

  const uint64_t start = frames_;
  bool finished = false;
  while (!finished && frames_ - start < 400'000 && w.activeSceneIndex() == play.buildIndex) {
    if (!LevelStep(play, finished, leave, code)) break;
  }
  play.frames = frames_ - start;
  if (const std::optional<LevelNumbers> end = ReadLevel(); end && !play.won) {
    play.target = end->target;
    play.score = end->score;
  }
  report_.AddLevel(play);
  if (onLevel) onLevel(play);
  if (options_.printCodes && !play.code.empty())
    std::printf("replay %s level %d: %s\n", play.scene.c_str(), play.level, play.code.c_str());
  return play;
}

bool Bot::LevelStep(LevelPlay& play, bool& finished, bool leave, ReplayCode& code) {
  doing_ = "level screens";
  if (AdOnScreen()) {
    doing_ = "watching an ad";
    Wait(10);
    return true;
  }
  const std::vector<ScreenButton> buttons = TappableButtons();
  if (ActiveAt("Canvas/GameOverPanel")) {
    const ScreenButton* next = FindByPath(buttons, "GameOverPanel/Frame/Next");
    if (!next) {
      Wait(5);  // the panel is still coming up, or its interstitial is about to show
      return true;
    }
    const std::optional<LevelNumbers> n = ReadLevel();
    play.won = n && n->completed;
    play.score = n ? n->score : 0;
    play.target = n ? n->target : 0;
    if (play.won && tape_.recording()) {
      code.frames = tape_.frame();
      code.events = tape_.events();
      code.outcome = ReplayOutcome{play.score, HashPrefs(driver_.world().prefs().Entries()),
                                   HashEvents(analytics::Captured())};
      play.code = EncodeReplay(code);
    }
    tape_.Stop();
    finished = true;
    if (leave) {
      Tap(next->centre);
      WaitUntil([&] { return driver_.world().activeSceneIndex() != play.buildIndex; }, 2000);
    }
    return true;
  }
  if (ActiveAt("Canvas/TimeGameOver")) {
    doing_ = "failure screen";
    if (const ScreenButton* c = FindByPath(buttons, "ContinuePanel/Continue");
        c && options_.watchAds && play.continues < kMaxContinues) {
      ++play.continues;
      Tap(c->centre);
      WaitUntil([] { return !AdOnScreen() && !ActiveAt("Canvas/TimeGameOver"); }, 1200);
      return true;
    }
    if (const ScreenButton* again = FindButton(buttons, {"Replay", "Retry", "Restart", "Home"})) {
      play.score = ReadLevel() ? ReadLevel()->score : 0;
      tape_.Stop();
      finished = true;
      Tap(again->centre);
      Wait(5);
      return true;
    }
    Wait(5);
    return true;
  }
  if (ActiveAt("Canvas/DoubleCoinsPanel")) {
    doing_ = "coin panel";
    const ScreenButton* twice = FindByPath(buttons, "DoubleCoinsPanel/Frame/Double");
    if (twice && options_.watchAds) {
      Tap(twice->centre);
      WaitUntil([] { return !AdOnScreen() && !ActiveAt("Canvas/DoubleCoinsPanel"); }, 1200);
      return true;
    }
    if (const ScreenButton* collect = FindByPath(buttons, "DoubleCoinsPanel/Frame/Collect")) {
      Tap(collect->centre);
      return true;
    }
    Wait(5);
    return true;
  }
  if (const ScreenButton* close = FindByPath(buttons, "LevelPopup/Card/Close")) {
    Tap(close->centre);
    return true;
  }
  if (const ScreenButton* resume = FindByPath(buttons, "PausePanel/Frame/Resume")) {
    Tap(resume->centre);
    return true;
  }
  if (ReadyToShoot()) {
    Shoot(play);
    return true;
  }
  if (const ScreenButton* m = FindButton(buttons, kAcceptWords);
      m && !FindByPath(buttons, "Controls/FireButton")) {
    Tap(m->centre);
    return true;
  }
  Wait(5);
  return true;
}

void Bot::Shoot(LevelPlay& play) {
  doing_ = "choosing a zone";
  const int bulletsBefore = ReadLevel() ? ReadLevel()->bulletsLeft : 0;
  std::vector<ZoneChoice> zones = ScorableZones();
  if (zones.empty()) {
    // A spawner may not have put its target up yet.
    WaitUntil([] { return !ScorableZones().empty() || !ReadyToShoot(); }, 240);
    if (!ReadyToShoot()) return;
    zones = ScorableZones();
  }
  // The view settles after the level opens; and a frame shows how fast each zone moves.
  Vec3 eye = ViewCamera() ? ViewCamera()->object().position() : Vec3{};
  WaitUntil(
      [&] {
        const Vec3 now = ViewCamera() ? ViewCamera()->object().position() : Vec3{};
        const bool still = Vec3::Distance(now, eye) < 1e-4f;
        eye = now;
        return still;
      },
      300);
  std::vector<Vec3> before;
  for (const ZoneChoice& z : zones) before.push_back(z.zone.valid() ? z.zone->position() : Vec3{});
  Frame();
  std::optional<ZoneChoice> choice;
  for (size_t i = 0; i < zones.size() && !choice; ++i) {
    if (!zones[i].zone.valid() || !zones[i].zone->activeInHierarchy()) continue;
    // A zone smaller than a few frames of its own motion is a gamble the bot leaves to players.
    const float speed = Vec3::Distance(zones[i].zone->position(), before[i]);
    if (zones[i].radius >= kFramesOfMotionPerRadius * speed) choice = zones[i];
  }
  if (!choice && !zones.empty()) choice = zones.front();
  if (choice) {
    const int step = ScopeStepFor(choice->distance);
    if (step >= 0) {
      doing_ = "opening the scope";
      if (Gun* gun = PlayerGun(); gun && !gun->Zooming) PressKey(static_cast<int>(Key::kZ));
      if (Gun* gun = PlayerGun(); gun && gun->IndexZoom != step) Wheel(step - gun->IndexZoom);
      float last = -1;
      int still = 0;
      WaitUntil(
          [&] {
            const Camera* view = ViewCamera();
            const float fov = view ? view->fieldOfView : 0;
            still = std::fabs(fov - last) < 1e-4f ? still + 1 : 0;
            last = fov;
            return still >= 3 && fov < 59.0f;
          },
          400);
    }
    doing_ = "aiming";
    if (Tracing())
      std::fprintf(stderr, "autoplay: %s level %d shot %d at %s (%d points, %.1f away)\n",
                   play.scene.c_str(), play.level, play.shots + 1,
                   choice->zone.valid() ? choice->zone->Path().c_str() : "?", choice->points,
                   static_cast<double>(choice->distance));
    AimAndFire(choice->zone);
  } else {
    doing_ = "firing blind";
    PressKey(static_cast<int>(Key::kSpace));
  }
  ++play.shots;
  doing_ = "bullet time";
  // The bullet is spent when the bolt has cycled; then the gun is ready again or the level ends.
  WaitUntil(
      [&] {
        const std::optional<LevelNumbers> n = ReadLevel();
        return !n || n->bulletsLeft < bulletsBefore || LevelEnded();
      },
      1200);
  WaitUntil([] { return ReadyToShoot() || LevelEnded(); }, 1200);
  if (Tracing()) {
    const std::optional<LevelNumbers> n = ReadLevel();
    std::fprintf(stderr, "autoplay:   score %d of %d, %d bullets left\n", n ? n->score : -1,
                 n ? n->target : -1, n ? n->bulletsLeft : -1);
  }
}

void Bot::AimAndFire(ObjectHandle zone) {
  const Vec2 screen{static_cast<float>(Device().screenWidth),
                    static_cast<float>(Device().screenHeight)};
  const Vec2 mid = screen * 0.5f;
  auto mouse = [&](InputEvent::Type type, Vec2 at) {
    InputEvent e{type, 0, at, 0};
    e.mouse = true;
    tape_.Post(e);
  };
  auto hold = [&](Vec2 at) {
    mouse(InputEvent::Type::kPointerMove, at);
    mouse(InputEvent::Type::kPointerDown, at);
    mouse(InputEvent::Type::kTouchDown, at);
  };
  auto moveTo = [&](Vec2 at) {
    mouse(InputEvent::Type::kPointerMove, at);
    mouse(InputEvent::Type::kTouchMove, at);
  };
  auto release = [&](Vec2 at) {
    mouse(InputEvent::Type::kPointerUp, at);
    mouse(InputEvent::Type::kTouchUp, at);
  };
  const int space = static_cast<int>(Key::kSpace);

  bool held = false, moving = false;
  Vec2 pointer = mid;
  Vec3 last = zone.valid() ? zone->position() : Vec3{};
  int steady = 0;
  for (int i = 0; i < 600; ++i) {
    const Camera* view = ViewCamera();
    if (!zone.valid() || !zone->activeInHierarchy() || !view || !ReadyToShoot()) break;
    const Vec3 now = zone->position();
    const Vec3 step = i == 0 ? Vec3{} : now - last;
    last = now;
    if (step.Magnitude() > 1e-5f) moving = true;
    // The drag posted now turns the view in the coming frame, when a mover is one step on.
    const Vec3 s = view->WorldToScreenPoint(AimPoint(now + step, step));
    const float focal = screen.y * 0.5f / std::tan(view->fieldOfView * 0.5f * kDeg2Rad);
    const float distance = Vec3::Distance(now, view->object().position());
    const float tolerance = std::max(kAimTolerancePx, kAimToleranceUnits * focal / distance);
    Vec2 error = s.z > 0 ? Vec2{s.x, s.y} - mid : Vec2{screen.x * 0.3f, 0};
    // How far the cross is from the aim point now (the correction above also covers the step).
    const Vec3 seen = view->WorldToScreenPoint(AimPoint(now, step));
    const Vec2 off = seen.z > 0 ? Vec2{seen.x, seen.y} - mid : error;
    const bool close = std::hypot(off.x, off.y) < tolerance;
    if (Tracing() && i % 40 == 0)
      std::fprintf(
          stderr, "autoplay:     frame %d error (%.2f %.2f) step (%.4f %.4f %.4f) held %d\n", i,
          static_cast<double>(error.x), static_cast<double>(error.y), static_cast<double>(step.x),
          static_cast<double>(step.y), static_cast<double>(step.z), held ? 1 : 0);
    steady = close ? steady + 1 : 0;
    if (steady >= (moving ? kSteadyFrames : 1) && i > 0) {
      // On the zone: fire; a mover is followed through the frame of the shot.
      if (Tracing())
        std::fprintf(stderr, "autoplay:   fire after %d frames, step (%.4f %.4f %.4f), fov %.2f\n",
                     i, static_cast<double>(step.x), static_cast<double>(step.y),
                     static_cast<double>(step.z), static_cast<double>(view->fieldOfView));
      if (held && moving) moveTo(QuantisePosition(pointer - error));
      tape_.Post({InputEvent::Type::kKeyDown, space, {}, 0});
      Frame();
      tape_.Post({InputEvent::Type::kKeyUp, space, {}, 0});
      if (held) release(pointer);
      Frame();
      return;
    }
    if (!held) {
      hold(mid);
      pointer = mid;
      held = true;
      Frame();
      continue;
    }
    const Vec2 limit = screen * 0.35f;
    const Vec2 d{std::clamp(-error.x, -limit.x, limit.x), std::clamp(-error.y, -limit.y, limit.y)};
    const Vec2 next = QuantisePosition(pointer + d);
    if (next.x < screen.x * 0.08f || next.x > screen.x * 0.92f || next.y < screen.y * 0.08f ||
        next.y > screen.y * 0.92f) {
      release(pointer);  // out of pad: let go, take hold again in the middle
      held = false;
      Frame();
      continue;
    }
    if (next.x != pointer.x || next.y != pointer.y) moveTo(next);
    pointer = next;
    Frame();
  }
  if (held) {
    release(pointer);
    Frame();
  }
  if (ReadyToShoot()) PressKey(space);  // could not settle: take the shot as it is
}

}  // namespace pf::autoplay
