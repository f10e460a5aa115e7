#pragma once
// SDL's video subsystem and its GL library, started once per process and kept until exit.
// Keeping the GL driver loaded matters: a driver unloaded mid-run leaves its own allocations
// unreachable and unattributable, which a leak checker then blames on the program.
//
// Loading the GL library maps and links the whole driver (with a software rasteriser, its shader
// compiler too), which takes tens of milliseconds. StartVideoAhead starts video on the calling
// thread and loads the library on a worker, so the caller can build its world meanwhile; no other
// SDL call may be made until StartVideo has returned.
#include <string>

namespace pf::render {

// Starts video and begins loading the GL library in the background (once; later calls do
// nothing). Its result is StartVideo's.
void StartVideoAhead();

// True once video runs (waiting for a load begun by StartVideoAhead); false with SDL's reason in
// `error`, and a later call tries again.
bool StartVideo(std::string& error);

}  // namespace pf::render
