#pragma once
// AdsService: the platform layer of the ads SDK for one world. It owns the installed backend (the
// null network until one is installed), wraps every callback the backend raises in a post to the
// main thread, pauses the application while a full-screen ad covers the game, and turns the
// application's own pauses into app-state notifications.
//
// Owns: the backend, the app-state listeners. Callbacks: Step (once a frame, after the per-frame
// steps) steps the backend with the world's real time.
// Invariants: every game-visible callback runs on the main thread at a frame's start; a pause made
// by a covering ad is not an app-state change.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "engine/World.h"
#include "engine/ads/AdsBackend.h"

namespace pf {

class AdsService : public World::FrameStepper {
 public:
  AdsService();
  ~AdsService() override;

  // nullptr: the null network.
  void Install(std::unique_ptr<AdsBackend> backend);
  AdsBackend& backend() { return *backend_; }
  void Step() override;

  // True while a full-screen ad covers the game (its pause is not the player's).
  bool covering() const { return covering_; }

  ads::SubscriptionId Subscribe(std::function<void(ads::AppState)> listener);
  void Unsubscribe(ads::SubscriptionId id);

  // The service of the current world.
  static AdsService& Current();

 private:
  void OnPause(bool paused);

  World& world_;
  std::unique_ptr<AdsBackend> backend_;
  bool covering_ = false;
  ads::SubscriptionId nextId_ = 1;
  std::map<ads::SubscriptionId, std::function<void(ads::AppState)>> listeners_;
};

}  // namespace pf
