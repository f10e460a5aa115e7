#pragma once
// pinecrest --check-levels: the level-design check over the shipped level scenes, one line per
// level, for designers moving targets around.
#include "app/AppOptions.h"

namespace pf::app {

// 0 when every level of every level scene can be won, 1 otherwise.
int RunCheckLevels(const AppOptions& options);

}  // namespace pf::app
