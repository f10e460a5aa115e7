// The ffmpeg decoder as a module of its own, loaded by the program only when the first video
// plays (app/ModuleVideo.h), so the ffmpeg libraries and theirs are not mapped before that.
#include "engine/backends/ffmpeg/FfmpegModule.h"

#include "engine/backends/ffmpeg/FfmpegVideo.h"

extern "C" __attribute__((visibility("default"))) int pf_video_module_abi() {
  return pf::kVideoModuleAbi;
}

extern "C" __attribute__((visibility("default"))) void pf_video_module_create(
    std::unique_ptr<pf::VideoDevice>& out) {
  out = pf::CreateFfmpegVideo();
}
