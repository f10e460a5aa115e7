/*
 * Draws the splash screen frame by frame from a routine, then asks for the notification
 * permission. The answer arrives later in one of three static callbacks, and the preference
 * written there is what stops the next run from asking.
 */
#include "ads/RequestPermissionScript.h"

#include "core/PrefKeys.h"
#include "platform/Log.h"

namespace pf {

void RequestPermissionScript::Start() {
  StartRoutine(ShowSplashThenAsk());
}

Routine RequestPermissionScript::ShowSplashThenAsk() {
  log::Info("Showing splash screen");
  splash::Begin();
  // Yielding after each draw lets the frame complete; without it the loop would hold the main
  // thread.
  while (!splash::isFinished()) {
    splash::Draw();
    co_await wait::NextFrame();
  }
  log::Info("Finished showing splash screen");
  permission::Callbacks callbacks;
  callbacks.PermissionGranted = PermissionCallbacks_PermissionGranted;
  callbacks.PermissionDenied = PermissionCallbacks_PermissionDenied;
  callbacks.PermissionDeniedAndDontAskAgain = PermissionCallbacks_PermissionDeniedAndDontAskAgain;
  // The stored key covers earlier runs and is tested by presence, not value; the static flag
  // covers a second instance in this run.
  if (!prefs::HasKey(prefs::kIsNotificationShown) && !isPermissionShown) {
    isPermissionShown = true;
    permission::RequestUserPermission(kNotificationPermission, callbacks);
  }
}

void RequestPermissionScript::PermissionCallbacks_PermissionGranted(
    const std::string& permissionName) {
  log::Info(permissionName + " PermissionCallbacks_PermissionGranted");
  prefs::SetInt(prefs::kIsNotificationShown, 1);
  prefs::Save();
}

void RequestPermissionScript::PermissionCallbacks_PermissionDenied(
    const std::string& permissionName) {
  log::Info(permissionName + " PermissionCallbacks_PermissionDenied");
  // Same key and value as for a grant: it records that the player answered, not which answer was
  // given.
  prefs::SetInt(prefs::kIsNotificationShown, 1);
  prefs::Save();
}

void RequestPermissionScript::PermissionCallbacks_PermissionDeniedAndDontAskAgain(
    const std::string& permissionName) {
  log::Info(permissionName + " PermissionDeniedAndDontAskAgain");
}

}  // namespace pf
