#pragma once
// The engines the executable and its tools run on, each assembled in one function from the null
// defaults of EngineDef plus what that program needs.
#include <string>

#include "engine/Engine.h"

namespace pf::app {

// The game's part of any definition: its component lists and its scenario verbs.
void AddGame(EngineDef& def);

// The simulated ad network scripted from <assetDir>/settings/ad-network.json (a bad file is
// logged and the defaults are kept). `playerCloses`: a shown ad waits for the close button (the
// window) instead of closing by itself after its course (headless runs).
std::unique_ptr<AdsDevice> SimulatedAdNetwork(const std::string& assetDir, bool playerCloses);
// The simulated remote-configuration server, read from assets/settings/remote-config.json.
std::unique_ptr<RemoteConfigDevice> SimulatedRemoteConfig(const std::string& assetDir);
// The simulated consent server, read from assets/settings/consent.json (no file: outside the
// area, consent not required; a bad file is logged and the same holds).
std::unique_ptr<ConsentDevice> SimulatedConsent(const std::string& assetDir);

// Headless runs, tools and benchmarks: the game on Bullet physics (bullets find their targets with
// ray casts), clips read from the asset folder (silent, but lengths and playing states are real),
// the simulated ad network, the addresses of assets/settings/web.json but no network (requests
// fail as offline unless a scenario's `web` verbs serve them or the program asks for the HTTP
// client), preferences in SQLite at prefsPath or in memory when it is empty.
EngineDef HeadlessDef(const std::string& assetDir, const std::string& prefsPath = {});

// The desktop game: HeadlessDef plus the sound device (silent when there is none), the system's
// opener for links and the desktop's clipboard.
EngineDef DesktopDef(const std::string& assetDir, const std::string& prefsPath);

// Registers the scene files of <assetDir>/scenes with the world; when there are none, says so on
// standard error and answers false.
bool RegisterGameScenes(World& world, const std::string& assetDir);

}  // namespace pf::app
