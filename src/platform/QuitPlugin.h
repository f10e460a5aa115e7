#pragma once
// The native quit plugin of the phone build: an Android class reached by name, whose static
// "Instance" gives the plugin object and whose "AN_Exit" ends the game its own way (for example
// with a native exit dialog). Without the Android runtime the calls are recorded, in order, so a
// test can see that the plugin was asked; the window's plugin then closes the game (the game's
// exit panel has already asked the player).
#include <string>
#include <vector>

namespace pf::quitplugin {

// Obtains the plugin object through "Instance" and calls "AN_Exit" on it.
void Exit();

// Method names called since start-up or the last ClearCaptured, in order.
const std::vector<std::string>& Captured();
void ClearCaptured();

}  // namespace pf::quitplugin
