#pragma once
// AdsDevice: what stands behind the ads SDK interface (platform/Ads.h): the null network (no
// ads) or the simulated ad network. The platform layer (AdsService) owns the backend and hands it
// a Host through which the backend raises everything it has to say.
//
// Threads: Initialize, Load, Step and the player's close run on the main thread. A backend may
// call the Host from any thread (the simulator calls it from its own); the Host posts each call to
// the main thread, where it runs at the start of the next frame, in the order it was made.
#include <functional>
#include <optional>
#include <string>

#include "platform/Ads.h"

namespace pf {

class AdsDevice {
 public:
  struct Host {
    // Runs `task` on the main thread at the start of the next frame.
    std::function<void(std::function<void()> task)> post;
    // A full-screen ad starts (true) or stops (false) covering the game: the platform pauses and
    // resumes the application as a phone does.
    std::function<void(bool covering)> cover;
  };

  struct LoadOrder {
    ads::Format format = ads::Format::kInterstitial;
    std::string unitId;
    ads::Orientation orientation = ads::Orientation::kPortrait;
  };

  // What the window draws while an ad covers the game.
  struct OnScreen {
    ads::Format format = ads::Format::kInterstitial;
    std::string unitId;
    double secondsLeft = 0;  // countdown; 0 once the ad may be closed with its reward
  };

  virtual ~AdsDevice() = default;
  virtual const char* name() const = 0;
  virtual void Attach(Host host) = 0;
  virtual void Initialize(std::function<void(const ads::InitializationStatus&)> done) = 0;
  virtual void Load(LoadOrder order, ads::LoadCallback done) = 0;
  // Once a frame on the main thread, with the world's real time since start-up.
  virtual void Step(double realSeconds) { (void)realSeconds; }
  virtual std::optional<OnScreen> onScreen() const { return std::nullopt; }
  // The player pressed the close button of the ad on screen (early for a rewarded video: no
  // reward).
  virtual void CloseOnScreen() {}
};

}  // namespace pf
