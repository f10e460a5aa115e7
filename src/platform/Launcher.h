#pragma once
// The game's launcher activity as the ad slots reach it: a Home-button listener started once with
// the current activity, then asked whether Home was pressed since the last reset. On the phone it
// is the activity's three static methods; here the engine keeps the state: the desktop front end
// counts minimising the window as a Home press, the scenario driver's `home` verb presses it.
// Presses before the listener was started are not seen (the native side was not watching yet).
//
// Every call is recorded by its method name, in order, for tests and state dumps.
#include <string>
#include <vector>

namespace pf::launcher {

// The engine player's current activity, handed to the listener.
std::string CurrentActivity();

// "StartHomeButtonListner": watch for Home presses from now on.
void StartHomeButtonListner(const std::string& activity);
// "GetIsHomeButtonPressed": true after a Home press until the next reset.
bool GetIsHomeButtonPressed();
// "ResetIsHomeButtonPressed": forget the press.
void ResetIsHomeButtonPressed();

// The platform side: the player pressed Home (or minimised the window).
void PressHome();
bool listening();

const std::vector<std::string>& Calls();

}  // namespace pf::launcher
