/*
 * Builds and tears down the single engine and decides which stores the platform's free functions
 * reach. The guard makes the engine current before its other members are built; the constructor
 * body then registers components and verbs, creates devices from the definition's factories and
 * attaches the services to the world. The Current...Store functions return the engine's stores
 * while one exists and process-wide ones otherwise.
 */
#include "engine/Engine.h"

#include <cassert>
#include <cstdlib>

#include "engine/EngineComponents.h"
#include "engine/ads/AdsService.h"
#include "engine/backends/null/MemoryPreferences.h"
#include "engine/backends/null/NullAudio.h"
#include "engine/backends/null/NullClipboard.h"
#include "engine/backends/null/NullPhysics.h"
#include "engine/scenario/ScenarioDriver.h"
#include "engine/sim/AnalyticsFile.h"

namespace pf {

namespace {
// Written only by CurrentGuard, so it follows the engine's lifetime exactly.
Engine* gCurrent = nullptr;

// Process-wide because they serve exactly the calls made while no engine exists.
LogStore gNoEngineLog;
AnalyticsStore gNoEngineAnalytics;
ToastStore gNoEngineToasts;
UrlStore gNoEngineUrls;
QuitStore gNoEngineQuit;
LauncherStore gNoEngineLauncher;
SocialStore gNoEngineSocial;
ReplayStore gNoEngineReplay;
MaterialStore gNoEngineMaterials;
}  // namespace

Engine::CurrentGuard::CurrentGuard(Engine* e) {
  assert(gCurrent == nullptr && "Engine: only one engine may exist at a time");
  gCurrent = e;
  World::current_ = &e->world_;  // its storage, constructed later in the engine's member order
}

// Clearing both pointers sends later store calls to the process-wide fallbacks.
Engine::CurrentGuard::~CurrentGuard() {
  gCurrent = nullptr;
  World::current_ = nullptr;
}

Engine::Engine(EngineDef def)
    : guard_(this),
      ads_(std::make_unique<AdsService>()),
      remote_(std::make_unique<RemoteConfigService>()),
      web_(std::make_unique<WebService>()),
      consent_(std::make_unique<ConsentService>()),
      images_(std::make_unique<ImageService>()) {
  // Set before components register, since the registry logs duplicate names. PF_LOG counts as on
  // whenever it is defined, even if empty.
  log_.echo = def.echoLog || std::getenv("PF_LOG") != nullptr;
  urls_.systemOpener = def.systemUrlOpener;

  // The engine's classes go in first, so a different game class that reuses one of their names is
  // the one refused.
  RegisterEngineComponents(registry_);
  for (const auto& add : def.components) add(registry_);
  AddEngineVerbs(verbs_);
  for (const auto& add : def.scenarioVerbs) add(verbs_);

  std::unique_ptr<AudioDevice> audio = def.audio ? def.audio() : nullptr;
  // Covers both a missing factory and a factory that returns null, so audio() can always
  // dereference its pointer once construction is done. Physics and the clipboard follow the same
  // pattern below.
  audio_ = audio ? std::move(audio) : std::make_unique<NullAudio>();
  audio_->SetSoundFolder(def.soundFolder);

  world_.SetPreferences(def.preferences ? def.preferences() : nullptr);
  std::unique_ptr<PhysicsDevice> physics = def.physics ? def.physics(world_) : nullptr;
  physics_ = physics ? std::move(physics) : std::make_unique<NullPhysics>();
  // The world gets a plain pointer while the engine keeps ownership, which is why the destructor
  // has to detach it before freeing the device.
  world_.SetPhysics(physics_.get());
  ads_->Attach(world_, def.ads ? def.ads() : nullptr);
  remote_->Attach(world_, def.remote ? def.remote() : nullptr);
  web_->Attach(world_, def.web ? def.web() : nullptr);
  consent_->Attach(world_, def.consent ? def.consent() : nullptr);
  permissions_.Attach(world_, def.permissionAnswer);
  web_->SetAddresses(def.webAddresses);
  if (def.images) images_->Install(def.images());
  video_.Attach(def.video ? def.video() : nullptr);
  videoFolder_ = def.videoFolder;
  application_ = def.application;
  std::unique_ptr<ClipboardDevice> clipboard = def.clipboard ? def.clipboard() : nullptr;
  clipboard_ = clipboard ? std::move(clipboard) : std::make_unique<NullClipboard>();
  review_.Attach(world_, def.review ? def.review() : nullptr);
  if (!def.analyticsFile.empty()) analytics::AppendEventsToFile(def.analyticsFile);
}

Engine::~Engine() {
  // No SDK worker may post to the world or log once it starts going.
  remote_->Shutdown();
  // The world's objects are destroyed after this body; they must not reach a freed device.
  world_.SetPhysics(nullptr);
  physics_.reset();
}

Engine* Engine::Current() {
  return gCurrent;
}

Engine& Engine::Get() {
  // Callers must be sure an engine exists; Current is the variant that may return null.
  assert(gCurrent && "Engine: no engine exists");
  return *gCurrent;
}

// The choice is made on each call, so a returned reference must not be kept across the creation or
// destruction of an engine: it would miss the new store or refer to a destroyed one. The same
// holds for the accessors below.
LogStore& CurrentLogStore() {
  return gCurrent ? gCurrent->logStore() : gNoEngineLog;
}
AnalyticsStore& CurrentAnalyticsStore() {
  return gCurrent ? gCurrent->analyticsStore() : gNoEngineAnalytics;
}
ToastStore& CurrentToastStore() {
  return gCurrent ? gCurrent->toastStore() : gNoEngineToasts;
}
UrlStore& CurrentUrlStore() {
  return gCurrent ? gCurrent->urlStore() : gNoEngineUrls;
}
ReplayStore& CurrentReplayStore() {
  return gCurrent ? gCurrent->replayStore() : gNoEngineReplay;
}
QuitStore& CurrentQuitStore() {
  return gCurrent ? gCurrent->quitStore() : gNoEngineQuit;
}
LauncherStore& CurrentLauncherStore() {
  return gCurrent ? gCurrent->launcherStore() : gNoEngineLauncher;
}
SocialStore& CurrentSocialStore() {
  return gCurrent ? gCurrent->socialStore() : gNoEngineSocial;
}
MaterialStore& CurrentMaterialStore() {
  return gCurrent ? gCurrent->materialStore() : gNoEngineMaterials;
}

}  // namespace pf
