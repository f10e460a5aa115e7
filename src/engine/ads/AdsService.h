#pragma once
// AdsService: the platform layer of the ads SDK, owned by the engine. It owns the ad network
// device (the null network unless the engine definition chose one), wraps every callback the
// device raises in a post to the main thread, pauses the application while a full-screen ad
// covers the game, and turns the application's own pauses into app-state notifications.
//
// Owns: the device, the app-state listeners. Callbacks: a frame stepper of its world calls Step
// once a frame (after the per-frame steps), which steps the device with the world's real time.
// Invariants: every game-visible callback runs on the main thread at a frame's start; a pause made
// by a covering ad is not an app-state change. It outlives its world (the engine builds it first),
// so components destroyed with the world may still unsubscribe.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "engine/World.h"
#include "engine/ads/AdsDevice.h"

namespace pf {

class AdsService {
 public:
  AdsService();
  ~AdsService();
  AdsService(const AdsService&) = delete;
  AdsService& operator=(const AdsService&) = delete;

  // Starts serving `world` with `device` (nullptr: the null network).
  void Attach(World& world, std::unique_ptr<AdsDevice> device);
  // Replaces the device (tests script their own network).
  void Install(std::unique_ptr<AdsDevice> device);
  AdsDevice& device() { return *device_; }
  void Step();

  // True while a full-screen ad covers the game (its pause is not the player's).
  bool covering() const { return covering_; }

  ads::SubscriptionId Subscribe(std::function<void(ads::AppState)> listener);
  void Unsubscribe(ads::SubscriptionId id);

  // The current engine's service.
  static AdsService& Current();

 private:
  void OnPause(bool paused);

  World* world_ = nullptr;
  std::unique_ptr<AdsDevice> device_;
  bool covering_ = false;
  ads::SubscriptionId nextId_ = 1;
  std::map<ads::SubscriptionId, std::function<void(ads::AppState)>> listeners_;
};

}  // namespace pf
