/*
 * Covers the start with a loading canvas and takes it down through one routine, Release, shared by
 * the countdown, an explicit hide, a refused interstitial request and a duplicate instance. Focus
 * and pause events only record state.
 */
#include "ads/GameStartup.h"

#include "core/PrefKeys.h"
#include "core/SceneObjects.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace pf {

void GameStartup::Awake() {
  prefs::WriteDefault(prefs::kLaunchAdTimeout);
  if (instance.valid() && instance.get() != this) {
    StartRoutine(Release());
    return;
  }
  instance = RefTo(this);
  scene::DontDestroyOnLoad(gameObject());
  objects::SetShown(LoadingCanvas, true);
  ads::Initialize([](const ads::InitializationStatus& status) {
    for (const ads::AdapterStatus& a : status.adapters)
      log::Info("Adapter: " + a.name + (a.ready ? " is initialized." : " not ready."));
  });
}

Routine GameStartup::Release() {
  co_await wait::Seconds(0.1);
  // Checked after the wait, so when several releases overlap, the first hides the canvas and the
  // others stop here without touching the ad.
  if (!objects::IsShown(LoadingCanvas)) co_return;
  if (interstitial) interstitial->Destroy();
  objects::SetShown(LoadingCanvas, false);
}

void GameStartup::HideLoadingCanvas() {
  StartRoutine(Release());
}

void GameStartup::RequestLaunchInterstitial(bool status) {
  log::Info("inside  RequestLaunchInterstitial");
  if (!status) {
    StartRoutine(Release());
    return;
  }
  AdCurrentStatus = Request;
  log::Info("Requesting Interstitial  ======   .");
}

void GameStartup::ActivateTimer() {
  log::Info("inside ActivateTimer");
  // The flag is never lowered, so a countdown that has run out cannot be started again on this
  // instance.
  if (countdownStarted_) return;
  countdownStarted_ = true;
  adLoadWaitingCoroutine = StartRoutine(Countdown(prefs::GetInt(prefs::kLaunchAdTimeout)));
}

Routine GameStartup::Countdown(int seconds) {
  // A timeout of 5 waits five real seconds; zero or a negative value skips the loop and releases
  // at once.
  for (int t = seconds; t > 0; --t) co_await wait::RealSeconds(1);
  if (!isAdLoaded) StartRoutine(Release());
}

void GameStartup::OnApplicationFocus(bool focused) {
  isPaused = !focused;
}

void GameStartup::OnApplicationPause(bool paused) {
  // The phone build runs a full garbage collection here; nothing is collected in this runtime.
  isPaused = paused;
  // Resuming clears isPaused but leaves this status at Pause; of the methods here, only
  // RequestLaunchInterstitial(true) sets it back to Request.
  if (paused) AdCurrentStatus = Pause;
}

void GameStartup::HandleOnAdLoaded() {
  log::Info("AdLoaded  +++++   .");
}
void GameStartup::HandleOnAdFailedToLoad() {
  log::Info("AdFailedToLoad  -----   .");
}
void GameStartup::HandleOnAdClosed() {
  log::Info("AdClosed  -----+++++   .");
}

}  // namespace pf
