#pragma once
// The native quit plugin of the phone build: an Android class reached by name, whose static
// "Instance" gives the plugin object and whose "AN_Exit" ends the game its own way (for example
// with a native exit dialog). Without the Android runtime (desktop, headless, tests) the calls are
// recorded instead, in order, so a test can see that the plugin was asked.
#include <string>
#include <vector>

namespace pf::quitplugin {

// Obtains the plugin object through "Instance" and calls "AN_Exit" on it.
void Exit();

// Method names called since start-up or the last ClearCaptured, in order.
const std::vector<std::string>& Captured();
void ClearCaptured();

}  // namespace pf::quitplugin
