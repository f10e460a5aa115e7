// The bot in a level scene: the level's screens, and aiming and firing.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "autoplay/Bot.h"
#include "autoplay/Lead.h"
#include "autoplay/LevelState.h"
#include "autoplay/ReplayCode.h"
#include "autoplay/Screen.h"
#include "autoplay/ZoneMotion.h"
#include "engine/World.h"
#include "engine/ads/AdsService.h"
#include "engine/scenario/ScenarioDriver.h"
#include "platform/Analytics.h"
#include "platform/Camera.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "weapon/AS_Bullet.h"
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
// A moving zone smaller than this many frames of its motion is tried last.
constexpr float kFramesOfMotionPerRadius = 0.5f;
constexpr int kSteadyFrames = 2;
// Frames from the last look at the scene to the shot's first frame, when the bullet lays its arc
// (measured: the miss along the motion is zero at 2 on sliding and swinging zones).
constexpr float kShotFrames = 2;
// The most frames the bot aims at one zone before it takes the shot as it is.
constexpr int kMaxAimFrames = 900;
// A mover is shot only when it keeps its course this much longer than the bullet flies.
constexpr float kTurnMarginSeconds = 0.1f;
// Frames the bot holds a zone waiting for a good moment (a swing slowing, a glide past its turn)
// before it tries the next zone; zones tried for one shot.
constexpr int kPatienceFrames = 300;
constexpr size_t kMaxCandidates = 6;

bool LevelEnded() {
  return AnyActiveAt("Canvas",
                     {"DoubleCoinsPanel", "GameOverPanel", "TimeGameOver", "GameCompletedPanel"});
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
  // A lost play's numbers were read on its failure screen; a play cut short reads them now.
  if (const std::optional<LevelNumbers> end = ReadLevel(); end && !play.won && play.target == 0) {
    play.target = end->target;
    play.score = end->score;
  }
  report_.AddLevel(play);
  if (onLevel) onLevel(play);
  if (options_.printCodes && !play.code.empty())
    std::printf("replay %s level %d: %s\n", play.scene.c_str(), play.level,
                play.code.str().c_str());
  return play;
}

void Bot::TraceScreen(const char* what, const std::vector<ScreenButton>& buttons) {
  if (!Tracing() || ++unknownScreens_ % 20 != 0) return;
  std::fprintf(stderr, "autoplay: %s not recognised; tappable:", what);
  for (const ScreenButton& b : buttons) std::fprintf(stderr, " %s", b.path.c_str());
  std::fprintf(stderr, "\n");
}

bool Bot::LevelStep(LevelPlay& play, bool& finished, bool leave, ReplayCode& code) {
  doing_ = "level screens";
  if (AdOnScreen()) {
    doing_ = "watching an ad";
    Wait(10);
    return true;
  }
  const std::vector<ScreenButton> buttons = TappableButtons();
  // The level-complete screen (next level), or after the last level the game-complete screen.
  const bool completedGame = ActiveAt("Canvas/GameCompletedPanel");
  if (ActiveAt("Canvas/GameOverPanel") || completedGame) {
    const ScreenButton* next = completedGame ? FindByPath(buttons, "GameCompletedPanel/Frame/Home")
                                             : FindByPath(buttons, "GameOverPanel/Frame/Next");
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
      play.code = ReplayText::Of(code);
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
    // Continuing: the continue button brings up the video offer, whose watch button plays the
    // rewarded video that gives the bullet.
    if (const ScreenButton* watch = FindByPath(buttons, "PromoVideo/Popup/WatchNow");
        watch && continuing_) {
      continuing_ = false;
      Tap(watch->centre);
      WaitUntil([] { return !AdOnScreen() && !ActiveAt("Canvas/TimeGameOver"); }, 1200);
      if (Tracing()) {
        const std::optional<LevelNumbers> n = ReadLevel();
        std::fprintf(stderr, "autoplay:   continued: %d bullets, failure screen %d\n",
                     n ? n->bulletsLeft : -1, ActiveAt("Canvas/TimeGameOver") ? 1 : 0);
      }
      return true;
    }
    if (const ScreenButton* c = FindByPath(buttons, "ContinuePanel/Continue");
        c && options_.watchAds && play.continues < kMaxContinues) {
      ++play.continues;
      continuing_ = true;
      Tap(c->centre);
      WaitUntil([] { return ActiveAt("Canvas/PromoVideo/Popup/WatchNow"); }, 60);
      return true;
    }
    if (const ScreenButton* again = FindButton(buttons, {"Replay", "Retry", "Restart", "Home"})) {
      if (const std::optional<LevelNumbers> n = ReadLevel()) {
        play.score = n->score;
        play.target = n->target;
      }
      tape_.Stop();
      finished = true;
      Tap(again->centre);
      Wait(5);
      return true;
    }
    // A panel over the failure screen (a promotion) is closed as a player would.
    if (const ScreenButton* m = FindButton(buttons, kAcceptWords)) {
      Tap(m->centre);
      return true;
    }
    TraceScreen("failure screen", buttons);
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
  TraceScreen("level screen", buttons);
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
    if (zones.empty()) return;  // nothing up yet: no shot into the blue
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
  // The candidates, best first; a zone smaller than a few frames of its own motion is a gamble
  // the bot leaves to players, so those come last.
  std::vector<ZoneChoice> candidates, gambles;
  for (size_t i = 0; i < zones.size(); ++i) {
    if (!zones[i].zone.valid() || !zones[i].zone->activeInHierarchy()) continue;
    const float speed = Vec3::Distance(zones[i].zone->position(), before[i]);
    const bool gamble =
        zones[i].radius < kFramesOfMotionPerRadius * speed || SpinsPerFrame(zones[i].zone);
    (gamble ? gambles : candidates).push_back(zones[i]);
  }
  candidates.insert(candidates.end(), gambles.begin(), gambles.end());
  if (candidates.size() > kMaxCandidates) candidates.resize(kMaxCandidates);
  // When no zone gives a good moment, the best one is shot as it is.
  if (candidates.size() > 1) candidates.push_back(candidates.front());
  std::optional<ZoneChoice> choice;
  bool fired = false;
  for (size_t k = 0; k < candidates.size() && ReadyToShoot(); ++k) {
    choice = candidates[k];
    if (!choice->zone.valid() || !choice->zone->activeInHierarchy()) continue;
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
    if (AimAndFire(choice->zone, k + 1 == candidates.size())) {
      fired = true;
      break;
    }
  }
  if (!choice) {
    doing_ = "firing blind";
    PressKey(static_cast<int>(Key::kSpace));
    fired = true;
  }
  // No shot (the zones went, a spawner is putting up the next target): choose again.
  if (!fired) return;
  ++play.shots;
  doing_ = "bullet time";
  // With tracing on: where the bullet crosses the zone's plane, from the zone's centre then.
  const ObjectHandle aimed = choice ? choice->zone : ObjectHandle{};
  const Vec3 shotFrom = ViewCamera() ? ViewCamera()->object().position() : Vec3{};
  std::optional<Vec3> lastBullet;
  bool crossed = false;
  // The bullet is spent when the bolt has cycled; then the gun is ready again or the level ends.
  WaitUntil(
      [&] {
        if (Tracing() && !crossed && aimed.valid()) {
          const AS_Bullet* b = scene::FindObjectOfType<AS_Bullet>();
          const Vec3 c = aimed->position();
          const Vec3 n = (c - shotFrom).Normalized();
          if (b && !lastBullet && b->targetLocked.valid())
            std::fprintf(stderr, "autoplay:   the arc locked on %s\n",
                         b->targetLocked->Path().c_str());
          if (b) {
            const Vec3 p = b->object().position();
            if (lastBullet && Vec3::Dot(p - c, n) >= 0) {
              const float b0 = Vec3::Dot(*lastBullet - c, n), b1 = Vec3::Dot(p - c, n);
              const float f = b0 < 0 ? -b0 / (b1 - b0) : 0;
              const Vec3 at = *lastBullet + (p - *lastBullet) * f - c;
              const Vec3 miss = at - n * Vec3::Dot(at, n);
              const float along = shotVelocity_.Magnitude() > 1e-4f
                                      ? Vec3::Dot(miss, shotVelocity_.Normalized())
                                      : 0.0f;
              std::fprintf(stderr,
                           "autoplay:   bullet crossed at (%.3f %.3f %.3f) from the centre, %.3f "
                           "along the motion\n",
                           static_cast<double>(miss.x), static_cast<double>(miss.y),
                           static_cast<double>(miss.z), static_cast<double>(along));
              crossed = true;
            }
            lastBullet = p;
          }
        }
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

bool Bot::AimAndFire(ObjectHandle zone, bool last) {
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

  bool held = false;
  Vec2 pointer = mid;
  ZoneWatch watch;
  const bool frozen = FreezesInFlight(zone);
  int steady = 0;
  int waited = 0;  // frames on target but without a good shot
  for (int i = 0; i < kMaxAimFrames; ++i) {
    const PlayerRig rig = FindPlayerRig();
    const Camera* view = rig.view;
    if (!zone.valid() || !zone->activeInHierarchy() || !view || !ReadyToShoot(rig.gun)) break;
    watch.Observe(zone->position(), Time::deltaTime());
    const bool moving = watch.moving();
    // The drag posted now turns the view in the coming frame; a shot fired then leaves a frame
    // later, with the view where that drag put it: lead from where the zone will be then.
    const BulletModel bullet = ShotBullet(rig);
    const float frame = Time::deltaTime();
    const auto [ahead, now] = SolveLeads(bullet, watch.Path(frame * kShotFrames, frozen),
                                         watch.Path(frame * (kShotFrames - 1), frozen));
    const Vec3 s = view->WorldToScreenPoint(ahead.aim);
    const float focal = screen.y * 0.5f / std::tan(view->fieldOfView * 0.5f * kDeg2Rad);
    const float distance = Vec3::Distance(zone->position(), view->object().position());
    const float tolerance = std::max(kAimTolerancePx, kAimToleranceUnits * focal / distance);
    Vec2 error = s.z > 0 ? Vec2{s.x, s.y} - mid : Vec2{screen.x * 0.3f, 0};
    // How far the cross is from the aim point now (the correction above also covers the frame).
    const Vec3 seen = view->WorldToScreenPoint(now.aim);
    const Vec2 off = seen.z > 0 ? Vec2{seen.x, seen.y} - mid : error;
    // A mover is shot only on a smooth stretch that lasts the whole flight: not about to turn.
    // The arc must meet the target where the bullet is to home (a small zone led far is
    // missed by the arc, and then the bullet does not home at all).
    const bool onCourse =
        !moving || (watch.seen() >= 4 && watch.smooth() && ahead.ok &&
                    SecondsToTurn(zone, watch.velocity()) > ahead.flight.time + kTurnMarginSeconds);
    const bool onZone = std::hypot(off.x, off.y) < tolerance;
    // Whether the arc locks on decides only a shot with the cross on the zone, so its rays are
    // cast only then; the physics sync it begins with is made either way, so the physics scene
    // is brought up to date at the same moments whatever the cross does.
    bool goodShot = onCourse;
    if (moving && onCourse) {
      if (onZone) {
        goodShot = LocksOnTarget(zone, ahead.lockOffset, rig);
      } else {
        physics::SyncTransforms();
      }
    }
    const bool close = onZone && goodShot;
    if (onZone && !goodShot && ++waited > kPatienceFrames && !last) break;
    if (Tracing() && i % 40 == 0)
      std::fprintf(stderr,
                   "autoplay:     frame %d error (%.2f %.2f) speed %.2f lead (%.3f %.3f %.3f) "
                   "turn in %.2f s held %d\n",
                   i, static_cast<double>(error.x), static_cast<double>(error.y),
                   static_cast<double>(watch.velocity().Magnitude()),
                   static_cast<double>(ahead.lockOffset.x), static_cast<double>(ahead.lockOffset.y),
                   static_cast<double>(ahead.lockOffset.z),
                   static_cast<double>(SecondsToTurn(zone, watch.velocity())), held ? 1 : 0);
    steady = close ? steady + 1 : 0;
    if (steady >= (moving ? kSteadyFrames : 1) && i > 0) {
      // On the zone: fire; a mover is followed through the frame of the shot.
      if (Tracing())
        std::fprintf(
            stderr, "autoplay:   fire after %d frames, speed %.2f, flight %.3f s, fov %.2f\n", i,
            static_cast<double>(watch.velocity().Magnitude()),
            static_cast<double>(ahead.flight.time), static_cast<double>(view->fieldOfView));
      shotVelocity_ = watch.velocity();
      if (held && moving) moveTo(QuantisePosition(pointer - error));
      tape_.Post({InputEvent::Type::kKeyDown, space, {}, 0});
      Frame();
      tape_.Post({InputEvent::Type::kKeyUp, space, {}, 0});
      if (held) release(pointer);
      Frame();
      return true;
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
  if (!last || !ReadyToShoot() || !zone.valid() || !zone->activeInHierarchy()) return false;
  PressKey(space);  // could not settle: take the shot as it is
  return true;
}

}  // namespace pf::autoplay
