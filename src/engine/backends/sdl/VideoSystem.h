#pragma once
// SDL's video subsystem and its GL library, started once per process and kept until exit.
// Keeping the GL driver loaded matters: a driver unloaded mid-run leaves its own allocations
// unreachable and unattributable, which a leak checker then blames on the program.
#include <string>

namespace pf::render {

// True once video runs; false with SDL's reason in `error`.
bool StartVideo(std::string& error);

}  // namespace pf::render
