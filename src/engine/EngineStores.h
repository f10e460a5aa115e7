#pragma once
// What the engine keeps for the platform's recording services (the log lines, analytics events,
// toasts, opened addresses and quit-plugin calls of one engine's life, each bounded) and the
// materials its renderers are given by name. The platform
// functions (platform/Log.h, Analytics.h, Toast.h, Url.h, QuitPlugin.h) reach these through the
// current engine; with no engine they use one process-wide fallback store each (calls made
// before the first engine or after the last, such as from static set-up).
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Analytics.h"
#include "platform/Log.h"
#include "platform/Render.h"
#include "platform/Social.h"
#include "platform/Toast.h"

namespace pf {

struct LogStore {
  std::mutex mutex;  // SDK workers log from their own threads
  std::vector<LogLine> lines;
  bool echo = false;
};

struct AnalyticsStore {
  std::vector<analytics::Event> captured;
  // Events logged in all (the capture drops its oldest past its limit).
  uint64_t logged = 0;
  std::function<void(const analytics::Event&)> backend;
};

struct ToastStore {
  std::vector<toast::Shown> shown;
  // The toast on screen (the window draws it) until the real time given.
  std::string onScreen;
  double onScreenUntil = 0;
};

struct UrlStore {
  std::mutex mutex;  // the opener may be asked from an SDK's thread
  std::vector<std::string> requests;
  bool systemOpener = false;
};

// The social SDK of our own: whether it was initialised and what it was told.
struct SocialStore {
  bool initialised = false;
  social::Reports reports;
};

struct QuitStore {
  std::vector<std::string> calls;
  // The window's plugin: "AN_Exit" ends the game (the game's own panel has asked the player).
  bool endsGame = false;
};

// The launcher activity's Home-button listener (platform/Launcher.h).
struct LauncherStore {
  std::vector<std::string> calls;
  bool listening = false;
  bool homePressed = false;
};

// The replay code of the level played last (platform/LevelReplay.h).
struct ReplayStore {
  std::string levelCode;
  std::function<std::string()> write;  // writes levelCode when it is first asked for
};

// The materials defined by name (render::DefineMaterial) for the world's renderers.
struct MaterialStore {
  std::map<std::string, Material, std::less<>> byName;
};

// Appends to a bounded capture, dropping the oldest entries past `limit`.
template <class T>
void AppendBounded(std::vector<T>& v, T item, size_t limit) {
  if (v.size() >= limit) v.erase(v.begin(), v.begin() + static_cast<long>(v.size() - limit + 1));
  v.push_back(std::move(item));
}

// The current engine's store, or the process-wide fallback.
LogStore& CurrentLogStore();
AnalyticsStore& CurrentAnalyticsStore();
ToastStore& CurrentToastStore();
UrlStore& CurrentUrlStore();
QuitStore& CurrentQuitStore();
LauncherStore& CurrentLauncherStore();
SocialStore& CurrentSocialStore();
ReplayStore& CurrentReplayStore();
MaterialStore& CurrentMaterialStore();

}  // namespace pf
