#pragma once
// ModuleVideo: the video device of the program. The decoder module (pf_video_ffmpeg) is loaded
// when the first video opens, not at start: the decoding libraries map over ninety libraries of
// their own and most runs never play a video.
//
// Invariants: the module is tried once; when it cannot be loaded the reason is logged once and
// every file fails to open with that reason, as with no decoder (players stay unprepared and the
// game goes on).
#include <memory>
#include <string>
#include <vector>

#include "engine/video/VideoDevice.h"

namespace pf::app {

class ModuleVideo final : public VideoDevice {
 public:
  explicit ModuleVideo(std::vector<std::string> folders);
  const char* name() const override;
  std::unique_ptr<VideoDecoder> Open(const std::string& path, const VideoScaling& scaling,
                                     std::string& error) override;
  // Whether the module has been tried and loaded.
  bool loaded() const { return inner_ != nullptr; }

 private:
  bool Load();

  std::vector<std::string> folders_;
  bool tried_ = false;
  std::string failure_;
  std::unique_ptr<VideoDevice> inner_;
};

// The device for an engine definition (`def.video = CreateModuleVideo`).
std::unique_ptr<VideoDevice> CreateModuleVideo();

}  // namespace pf::app
