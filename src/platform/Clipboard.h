#pragma once
// The system clipboard: the player copies a text (a replay code) to paste it elsewhere. The window
// puts it on the desktop's clipboard; headless runs and tests keep it in the engine, where checks
// read it back.
#include <string>
#include <string_view>

namespace pf::clipboard {

// Puts the text on the clipboard; false (logged with the system's reason) when it was refused.
bool SetText(std::string_view text);
// What the clipboard holds: "" when it is empty or cannot be read.
std::string Text();

}  // namespace pf::clipboard
