#pragma once
// The shot replay code of the level the player finished last: what the level-complete screen
// offers to copy. The program records every level's play and sets it when a level is won.
#include <functional>
#include <string>

namespace pf::replay {

// "" when no level was won yet in this run, or its play could not be recorded.
std::string LastLevelCode();
void SetLastLevelCode(std::string code);
// The code written by `write` when it is first asked for (writing one compresses the play, and
// most plays' codes are never copied).
void SetLastLevelCode(std::function<std::string()> write);

}  // namespace pf::replay
