/*
 * Keeps the state of a Home-button listener, with a bounded record of the calls made to it, in the
 * current engine's LauncherStore.
 */
#include "platform/Launcher.h"

#include "engine/EngineStores.h"

namespace pf::launcher {
namespace {

constexpr size_t kCaptureLimit = 1000;
constexpr const char* kActivity = "com.tallowgrove.pinecrestfox.LauncherActivity";

void Record(const char* method) {
  AppendBounded(CurrentLauncherStore().calls, std::string(method), kCaptureLimit);
}

}  // namespace

std::string CurrentActivity() {
  return kActivity;
}

void StartHomeButtonListner(const std::string& activity) {
  Record("StartHomeButtonListner");
  LauncherStore& s = CurrentLauncherStore();
  // An empty activity name turns listening off.
  s.listening = !activity.empty();
}

bool GetIsHomeButtonPressed() {
  Record("GetIsHomeButtonPressed");
  // Reading does not clear the press; it stays set until ResetIsHomeButtonPressed().
  return CurrentLauncherStore().homePressed;
}

void ResetIsHomeButtonPressed() {
  Record("ResetIsHomeButtonPressed");
  CurrentLauncherStore().homePressed = false;
}

void PressHome() {
  LauncherStore& s = CurrentLauncherStore();
  // A press while nobody listens is dropped, not kept for a later listener.
  if (s.listening) s.homePressed = true;
}

bool listening() {
  return CurrentLauncherStore().listening;
}

const std::vector<std::string>& Calls() {
  return CurrentLauncherStore().calls;
}

}  // namespace pf::launcher
