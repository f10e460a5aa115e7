#pragma once
// What the video decoder module (pf_video_ffmpeg, a shared object next to the program) exports,
// for the program that loads it (app/ModuleVideo.h):
//   int  pf_video_module_abi()                          kVideoModuleAbi of the build it came from
//   void pf_video_module_create(unique_ptr<VideoDevice>&)  the decoding device
// The interface version changes whenever VideoDevice.h or this contract changes, so a module left
// from another build is refused instead of being called through a different layout.
#include <memory>

#include "engine/video/VideoDevice.h"

namespace pf {

inline constexpr int kVideoModuleAbi = 2;
inline constexpr const char* kVideoModuleFile = "libpf_video_ffmpeg.so";

}  // namespace pf
