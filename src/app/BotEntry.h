#pragma once
// The bot's programs on the command line: --autoplay, --soak N and --replay CODE, headless or,
// with --desktop, in the window.
#include "app/AppOptions.h"

namespace pf::app {

// Whether the options ask for the bot.
bool WantsBot(const AppOptions& options);
// Runs it; returns the process exit code.
int RunBot(const AppOptions& options);

}  // namespace pf::app
