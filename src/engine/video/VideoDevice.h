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

// Decoding and converting are separate steps: a player steps its pictures by game time whether or
// not anything draws them, and only a picture that is looked at is scaled and converted.
class VideoDecoder {
 public:
  virtual ~VideoDecoder() = default;
  enum class Step { kFrame, kEnd, kError };
  // Decodes the next picture and keeps it as the current one; kEnd after the last one (the
  // current picture stays); kError with `error` set when the file turns out to be damaged past
  // the pictures already shown.
  virtual Step Decode(std::string& error) = 0;
  // The current picture, scaled and converted into `frame`; false with `error` set when there is
  // none or it cannot be converted.
  virtual bool Convert(VideoFrame& frame, std::string& error) = 0;
  // Decode, then Convert: the next picture into `frame`.
  Step Next(VideoFrame& frame, std::string& error) {
    const Step step = Decode(error);
    if (step == Step::kFrame && !Convert(frame, error)) return Step::kError;
    return step;
  }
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
