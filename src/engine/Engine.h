#pragma once
// The engine: everything a world uses, made from an EngineDef and owned in one place.
//
// Owns, in lifetime order (members are built top to bottom and destroyed bottom to top): the
// capture stores behind the platform's log, analytics, toasts, opened addresses, quit-plugin and
// launcher calls and social reports, the last level's replay code, and the material library; the
// component registry; the scenario-verb table; the audio device; the ads layer with its ad network
// device; the remote-configuration, web-request, consent, permission and splash-screen services;
// the video decoders; the clipboard; the world (clock, routines, preferences, objects, scenes); the
// physics device, which the world steps. Invariants:
// - one engine exists at a time and it is Engine::Current() from the start of its construction to
//   the end of its destruction, so the platform free functions (scene::, Time::, log::,
//   analytics:: ...) always reach the engine the calling component lives in;
// - nothing a world uses outlives its engine: a second engine made after the first starts with
//   empty stores and its own devices;
// - the physics device goes first and the audio device last, so objects destroyed with the world
//   find no physics (their removal is moot) and still find the voices they stop.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/EngineStores.h"
#include "engine/World.h"
#include "engine/ads/AdsDevice.h"
#include "engine/ads/AdsService.h"
#include "engine/audio/AudioDevice.h"
#include "engine/clipboard/ClipboardDevice.h"
#include "engine/consent/ConsentService.h"
#include "engine/images/ImageService.h"
#include "engine/physics/PhysicsDevice.h"
#include "engine/remote/RemoteConfigService.h"
#include "engine/review/ReviewService.h"
#include "engine/system/PermissionService.h"
#include "engine/video/VideoService.h"
#include "engine/web/WebService.h"
#include "platform/Application.h"
#include "platform/ComponentRegistry.h"
#include "platform/ScenarioVerbs.h"

namespace pf {

// The choices an engine is made from. Every default is a null service (engine/backends/null/),
// so Engine{EngineDef{}} is a complete headless engine with no outside library: preferences in
// memory, no physics (queries find nothing), silent audio, captured log, analytics, toasts and
// addresses. Backends and the game plug in here.
struct EngineDef {
  // The preference store (null: in memory).
  std::function<std::unique_ptr<Preferences>()> preferences;
  // The physics device, made for the world it will serve (null: NullPhysics).
  std::function<std::unique_ptr<PhysicsDevice>(World&)> physics;
  // The audio device (null: NullAudio, which still reads clips so lengths are real).
  std::function<std::unique_ptr<AudioDevice>()> audio;
  // Where clips are read by name.
  std::string soundFolder = "assets/sounds";
  // Component lists added after the engine's own (the game's areas).
  std::vector<std::function<void(ComponentRegistry&)>> components;
  // Scenario verbs added after the engine's own (the game's); a later verb replaces an earlier
  // one of the same name.
  std::vector<std::function<void(ScenarioVerbs&)>> scenarioVerbs;
  // The ad network behind the ads SDK (null: NullAds, where no ad ever fills).
  std::function<std::unique_ptr<AdsDevice>()> ads;
  // The server behind the remote-configuration SDK (null: NullRemoteConfig, dependencies
  // unavailable).
  std::function<std::unique_ptr<RemoteConfigDevice>()> remote;
  // What carries web requests (null: NullWeb, every request fails as offline).
  std::function<std::unique_ptr<WebDevice>()> web;
  // The server behind the consent SDK (null: NullConsent, consent never required).
  std::function<std::unique_ptr<ConsentDevice>()> consent;
  // How permission requests are answered unless a scenario scripts them (null: granted; the
  // window asks the player).
  PermissionAnswer permissionAnswer = PermissionAnswer::kGranted;
  // What decodes and encodes pictures (null: none, every picture call fails).
  std::function<std::unique_ptr<ImageCodec>()> images;
  // The addresses of web::Settings() (the built-in ones unless a settings file was read).
  web::Addresses webAddresses;
  // What decodes video files (null: NullVideo, no file opens) and where shipped clips are read.
  std::function<std::unique_ptr<VideoDevice>()> video;
  std::string videoFolder = "assets/videos";
  // The running application's name, version and package id (platform/Application.h).
  ApplicationFacts application;
  // The store behind the in-app review service (null: NullReview, no store on the device).
  std::function<std::unique_ptr<ReviewDevice>()> review;
  // The system clipboard (null: NullClipboard, the text kept in memory).
  std::function<std::unique_ptr<ClipboardDevice>()> clipboard;
  // A file the analytics events are appended to as JSON lines (empty: captured only).
  std::string analyticsFile;
  // Log lines also printed to standard error (PF_LOG set in the environment turns it on too).
  bool echoLog = false;
  // Accepted addresses are also handed to the system's opener (the desktop game).
  bool systemUrlOpener = false;
};

class Engine {
 public:
  explicit Engine(EngineDef def = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* Current();
  static Engine& Get();  // asserts that an engine exists

  World& world() { return world_; }
  ComponentRegistry& registry() { return registry_; }
  const ScenarioVerbs& verbs() const { return verbs_; }
  AudioDevice& audio() { return *audio_; }
  AdsService& ads() { return *ads_; }
  RemoteConfigService& remote() { return *remote_; }
  WebService& web() { return *web_; }
  ConsentService& consent() { return *consent_; }
  PermissionService& permissions() { return permissions_; }
  SplashService& splash() { return splash_; }
  ImageService& images() { return *images_; }
  VideoService& video() { return video_; }
  ReviewService& review() { return review_; }
  ApplicationFacts& application() { return application_; }
  ClipboardDevice& clipboard() { return *clipboard_; }
  const std::string& videoFolder() const { return videoFolder_; }
  // Null only while the engine is being destroyed.
  PhysicsDevice* physics() { return physics_.get(); }

  LogStore& logStore() { return log_; }
  AnalyticsStore& analyticsStore() { return analytics_; }
  ToastStore& toastStore() { return toasts_; }
  UrlStore& urlStore() { return urls_; }
  QuitStore& quitStore() { return quit_; }
  LauncherStore& launcherStore() { return launcher_; }
  SocialStore& socialStore() { return social_; }
  ReplayStore& replayStore() { return replay_; }
  MaterialStore& materialStore() { return materials_; }

 private:
  // Makes this engine current for exactly its lifetime (the first member, so the last to go).
  struct CurrentGuard {
    explicit CurrentGuard(Engine* e);
    ~CurrentGuard();
  };

  CurrentGuard guard_;
  LogStore log_;
  AnalyticsStore analytics_;
  ToastStore toasts_;
  UrlStore urls_;
  QuitStore quit_;
  LauncherStore launcher_;
  SocialStore social_;
  ReplayStore replay_;
  MaterialStore materials_;
  ComponentRegistry registry_;
  ScenarioVerbs verbs_;
  std::unique_ptr<AudioDevice> audio_;
  // Before the world: components destroyed with it still reach the ads layer.
  std::unique_ptr<AdsService> ads_;
  // Before the world too: its workers are joined first thing in the destructor.
  std::unique_ptr<RemoteConfigService> remote_;
  // Before the world: components destroyed with it may still abort their requests.
  std::unique_ptr<WebService> web_;
  // Before the world: their completions are posted to it, and components destroyed with it may
  // still hold a consent form.
  std::unique_ptr<ConsentService> consent_;
  PermissionService permissions_;
  SplashService splash_;
  std::unique_ptr<ImageService> images_;
  // Before the world: players destroyed with it close their decoders.
  VideoService video_;
  ReviewService review_;
  ApplicationFacts application_;
  std::unique_ptr<ClipboardDevice> clipboard_;
  std::string videoFolder_;
  World world_;
  std::unique_ptr<PhysicsDevice> physics_;
};

}  // namespace pf
