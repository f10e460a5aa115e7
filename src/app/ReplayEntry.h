#pragma once
// `--replay CODE` and `--replay-file PATH`: a shot replay code played back headless (the result
// printed) or, with `--desktop`, in the window at its real speed with the result shown over the
// level's last screen until the window is closed.
#include "app/AppOptions.h"

namespace pf::app {

// The exit code of autoplay::RunReplay (0 identical, 1 different or the level changed, 2 no
// code), or 2 when the file cannot be read.
int RunReplayProgram(const AppOptions& options);

}  // namespace pf::app
