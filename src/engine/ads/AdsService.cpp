#include "engine/ads/AdsService.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/backends/null/NullAds.h"
#include "platform/Time.h"

namespace pf {

namespace {
// Steps the engine's ads service once a frame, after the components' updates.
struct AdsStepper : World::FrameStepper {
  void Step() override { AdsService::Current().Step(); }
};
}  // namespace

AdsService::AdsService() : device_(std::make_unique<NullAds>()) {}

AdsService::~AdsService() = default;

AdsService& AdsService::Current() {
  return Engine::Get().ads();
}

void AdsService::Attach(World& world, std::unique_ptr<AdsDevice> device) {
  world_ = &world;
  world.AddPauseListener([this](bool paused) { OnPause(paused); });
  world.Stepper<AdsStepper>();
  Install(std::move(device));
}

void AdsService::Install(std::unique_ptr<AdsDevice> device) {
  device_ = device ? std::move(device) : std::make_unique<NullAds>();
  World* world = world_;
  AdsDevice::Host host;
  host.post = [world](std::function<void()> task) { world->Post(std::move(task)); };
  host.cover = [this, world](bool covering) {
    // The flag changes in queue order, so the pause that follows it is recognised as the ad's.
    // A full-screen ad takes the focus as well, as any activity over the game does.
    if (covering) {
      world->Post([this] { covering_ = true; });
      world->PostApplicationFocus(false);
      world->PostApplicationPause(true);
    } else {
      world->PostApplicationPause(false);
      world->PostApplicationFocus(true);
      world->Post([this] { covering_ = false; });
    }
  };
  device_->Attach(std::move(host));
}

void AdsService::Step() {
  device_->Step(Time::realtimeSinceStartup());
}

void AdsService::OnPause(bool paused) {
  if (covering_) return;
  const ads::AppState state = paused ? ads::AppState::kBackground : ads::AppState::kForeground;
  // A listener may unsubscribe itself or others while being told.
  auto copy = listeners_;
  for (auto& [id, listener] : copy)
    if (listeners_.count(id)) listener(state);
}

ads::SubscriptionId AdsService::Subscribe(std::function<void(ads::AppState)> listener) {
  const ads::SubscriptionId id = nextId_++;
  listeners_.emplace(id, std::move(listener));
  return id;
}

void AdsService::Unsubscribe(ads::SubscriptionId id) {
  listeners_.erase(id);
}

namespace ads {
namespace {

// Every completion reaches the game through a post to the main thread, whichever thread the
// backend raised it on.
LoadCallback Posted(LoadCallback done) {
  World* world = &World::Get();
  return [world, done = std::move(done)](AdHandle ad, std::optional<AdError> error) {
    world->Post([done, ad = std::move(ad), error = std::move(error)] {
      if (done) done(ad, error);
    });
  };
}

void Load(Format format, std::string_view unitId, Orientation orientation, LoadCallback done) {
  AdsDevice::LoadOrder order{format, std::string(unitId), orientation};
  AdsService::Current().device().Load(std::move(order), Posted(std::move(done)));
}

}  // namespace

void Initialize(std::function<void(const InitializationStatus&)> onDone) {
  World* world = &World::Get();
  AdsService::Current().device().Initialize(
      [world, onDone = std::move(onDone)](const InitializationStatus& status) {
        world->Post([onDone, status] {
          if (onDone) onDone(status);
        });
      });
}

AdRequest DefaultRequest() {
  return {};
}

void LoadInterstitial(std::string_view unitId, const AdRequest&, LoadCallback onLoaded) {
  Load(Format::kInterstitial, unitId, Orientation::kPortrait, std::move(onLoaded));
}
void LoadRewarded(std::string_view unitId, const AdRequest&, LoadCallback onLoaded) {
  Load(Format::kRewarded, unitId, Orientation::kPortrait, std::move(onLoaded));
}
void LoadAppOpen(std::string_view unitId, Orientation orientation, const AdRequest&,
                 LoadCallback onLoaded) {
  Load(Format::kAppOpen, unitId, orientation, std::move(onLoaded));
}

SubscriptionId SubscribeAppState(std::function<void(AppState)> listener) {
  return AdsService::Current().Subscribe(std::move(listener));
}
void UnsubscribeAppState(SubscriptionId id) {
  AdsService::Current().Unsubscribe(id);
}

}  // namespace ads
}  // namespace pf
