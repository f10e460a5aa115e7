/*
 * Puts off loading the video decoder until a video is opened. Open runs Load, which keeps either
 * the module's device in inner_ or the reason in failure_; later calls reuse that outcome, and
 * successful ones are passed straight to the inner device.
 */
#include "app/ModuleVideo.h"

#include "app/Modules.h"
#include "engine/backends/ffmpeg/FfmpegModule.h"
#include "platform/Log.h"

namespace pf::app {

ModuleVideo::ModuleVideo(std::vector<std::string> folders) : folders_(std::move(folders)) {}

// Asking for the name never loads the module, so the answer can change after the first Open.
const char* ModuleVideo::name() const {
  if (inner_) return inner_->name();
  return tried_ ? "null" : "ffmpeg (not loaded yet)";
}

bool ModuleVideo::Load() {
  if (tried_) return inner_ != nullptr;
  tried_ = true;
  std::string path, error;
  inner_ = LoadModuleDevice<VideoDevice>(kVideoModuleFile, "video", kVideoModuleAbi, folders_, path,
                                         error);
  if (inner_) {
    log::Info("Video: decoder module " + path + " loaded");
    return true;
  }
  failure_ = "the video decoder module cannot be used: " + error;
  log::Error("Video: " + failure_ + "; videos will not play");
  return false;
}

std::unique_ptr<VideoDecoder> ModuleVideo::Open(const std::string& path,
                                                const VideoScaling& scaling, std::string& error) {
  // A failed load hands every caller the same stored text.
  if (!Load()) {
    error = failure_;
    return nullptr;
  }
  return inner_->Open(path, scaling, error);
}

std::unique_ptr<VideoDevice> CreateModuleVideo() {
  return std::make_unique<ModuleVideo>(ModuleFolders());
}

}  // namespace pf::app
