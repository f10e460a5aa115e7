#pragma once
// FfmpegVideo: video files decoded with the ffmpeg libraries (libavformat reads the container,
// libavcodec decodes the picture stream on one thread, libswscale converts and scales to RGBA).
// Sound streams are never decoded.
//
// Invariants: a file that cannot be opened, has no picture stream, or whose first picture cannot
// be decoded gives no decoder and a reason; damage later in a file ends its pictures early (a
// looping player starts over), it never aborts the program.
#include <memory>

#include "engine/video/VideoDevice.h"

namespace pf {

std::unique_ptr<VideoDevice> CreateFfmpegVideo();

}  // namespace pf
