#pragma once
// VideoService: the engine's video decoding, behind the platform's VideoPlayer component. It owns
// the decoding device, one decoder per prepared player and the latest picture of each, under the
// texture name the player shows ("#video/<id>"), for the renderer to upload.
//
// Owns: the device and the decoders. Callbacks: none (players step their decoders from Update).
// Invariants: main thread only; a texture name stays readable until its decoder is closed; the
// version of a picture grows each time it changes, so a renderer uploads a picture once. Pictures
// are converted to RGBA when they are read (PictureFor), not when they are decoded: a player
// nothing draws (headless, or several pictures within one frame) never pays for the conversion.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/video/VideoDevice.h"

namespace pf {

class VideoService {
 public:
  struct Picture {
    VideoFrame frame;
    uint64_t version = 0;
  };

  void Attach(std::unique_ptr<VideoDevice> device);
  const char* deviceName() const { return device_->name(); }

  // A decoder for `path` with its first picture decoded: its id (> 0), or 0 with `error` set.
  int Open(const std::string& path, const VideoScaling& scaling, std::string& error);
  // The next picture of decoder `id`; at the end, back to the start when `loop` is set (then
  // `looped` is set). False at the end without `loop`, or with `error` set on a damaged file.
  bool Next(int id, bool loop, bool& looped, std::string& error);
  double FrameSeconds(int id) const;
  void Close(int id);

  static std::string TextureName(int id) { return "#video/" + std::to_string(id); }
  // The picture behind a texture name, converted now if it changed since it was last read, or
  // null when no open decoder has that name.
  const Picture* PictureFor(const std::string& textureName);
  int openDecoders() const { return static_cast<int>(decoders_.size()); }

 private:
  struct Entry {
    std::unique_ptr<VideoDecoder> decoder;
    Picture picture;
    uint64_t convertedVersion = 0;  // the version picture.frame holds
  };
  std::unique_ptr<VideoDevice> device_;
  std::map<int, Entry> decoders_;
  int nextId_ = 1;
};

}  // namespace pf
