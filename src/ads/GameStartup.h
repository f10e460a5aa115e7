#pragma once
// GameStartup: the older start-up component, kept for scenes that still carry it. It covers the
// start with its own loading canvas and releases it after a countdown ("LaunchAdTimeout") or on
// request; it loads no ad, and its ad-event handlers are connected to none. Placed in no shipped
// scene (the launch slot runs the start-up sequence).
// Owns: the countdown routine. Callbacks: Awake (start value, singleton, canvas, ads SDK),
// OnApplicationFocus, OnApplicationPause.
// Invariants: one countdown at most (`adLoadWaitingCoroutine`); a copy made when its scene is
// entered again only releases its own canvas.
#include <string>

#include "platform/Ads.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Routine.h"

namespace pf {

class GameStartup : public Component {
  PF_COMPONENT(GameStartup)
 public:
  enum AdRequestStatus { Request = 0, Pause = 1, Success = 2, Failed = 3 };

  static inline Ref<GameStartup> instance;

  bool isPaused = false;
  std::string LaunchAdUnitId;
  bool launchAdStatus = true;
  ads::AdHandle interstitial;
  ObjectHandle LoadingCanvas;
  bool isAdLoaded = false;
  int AdCurrentStatus = Request;
  RoutineId adLoadWaitingCoroutine = 0;

  void Awake() override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationPause(bool paused) override;

  void HideLoadingCanvas();
  void RequestLaunchInterstitial(bool status);
  void ActivateTimer();
  // Ad-event handlers, connected to no ad.
  void HandleOnAdLoaded();
  void HandleOnAdFailedToLoad();
  void HandleOnAdClosed();

  static void Describe(TypeBuilder<GameStartup>& t) {
    t.Field("LaunchAdUnitId", &GameStartup::LaunchAdUnitId)
        .Field("launchAdStatus", &GameStartup::launchAdStatus)
        .Field("LoadingCanvas", &GameStartup::LoadingCanvas)
        .Field("isAdLoaded", &GameStartup::isAdLoaded)
        .Field("isPaused", &GameStartup::isPaused)
        .Field("AdCurrentStatus", &GameStartup::AdCurrentStatus)
        .Op("HideLoadingCanvas", &GameStartup::HideLoadingCanvas)
        .Op("ActivateTimer", &GameStartup::ActivateTimer);
  }

 private:
  Routine Release();
  Routine Countdown(int seconds);
  bool countdownStarted_ = false;
};

}  // namespace pf
