#pragma once
// NullVideo: a build without a video decoder. Every file fails to open with a clear reason, so a
// player stays unprepared and the game goes on.
#include "engine/video/VideoDevice.h"

namespace pf {

class NullVideo final : public VideoDevice {
 public:
  const char* name() const override { return "null"; }
  std::unique_ptr<VideoDecoder> Open(const std::string&, const VideoScaling&,
                                     std::string& error) override {
    error = "no video decoder in this build";
    return nullptr;
  }
};

}  // namespace pf
