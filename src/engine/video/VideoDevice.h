#pragma once
// VideoDevice: what decodes video files for the engine's video service (engine/video/
// VideoService.h): the null backend (no decoder) or the ffmpeg libraries. Decoders run on the
// main thread, one frame at a time, so a run that steps the same game time shows the same frames.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pf {

// One picture, RGBA8, rows top to bottom, `width` x `height`.
struct VideoFrame {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  double seconds = 0;  // presentation time from the start of the video
};

// How frames are scaled: to outWidth x outHeight (0: the video's own size), keeping the aspect
// inside it with transparent borders when fitInside is set.
struct VideoScaling {
  int outWidth = 0;
  int outHeight = 0;
  bool fitInside = true;
};

class VideoDecoder {
 public:
  virtual ~VideoDecoder() = default;
  enum class Step { kFrame, kEnd, kError };
  // The next picture into `frame`; kEnd after the last one; kError with `error` set when the file
  // turns out to be damaged past the pictures already shown.
  virtual Step Next(VideoFrame& frame, std::string& error) = 0;
  // Back to the first picture; false with `error` set when the file cannot be read again.
  virtual bool Rewind(std::string& error) = 0;
  // Seconds between pictures (from the file's frame rate).
  virtual double frameSeconds() const = 0;
};

class VideoDevice {
 public:
  virtual ~VideoDevice() = default;
  virtual const char* name() const = 0;
  // A decoder for the file at `path`, or null with `error` saying why (missing file, not a video,
  // no decodable picture).
  virtual std::unique_ptr<VideoDecoder> Open(const std::string& path, const VideoScaling& scaling,
                                             std::string& error) = 0;
};

}  // namespace pf
