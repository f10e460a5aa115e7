#pragma once
// The game's settings: addresses and names that a build decides, not the player (the feedback
// mail address, the studio's social pages). The program reads them from its settings file at
// start-up; tests set them in the engine's definition.
#include <string>
#include <string_view>

namespace pf::settings {

// The text of a setting, "" when it is not set (a missing one is logged once per key).
std::string Text(std::string_view key);

}  // namespace pf::settings
