/*
 * Owns the open decoders under integer ids and serves their pictures by texture name. Open decodes
 * the first picture, Next steps on and raises the picture's version, and PictureFor converts a
 * picture when its version differs from the last one converted. An id works until Close erases it.
 */
#include "engine/video/VideoService.h"

#include <charconv>

#include "engine/backends/null/NullVideo.h"
#include "platform/Log.h"

namespace pf {

void VideoService::Attach(std::unique_ptr<VideoDevice> device) {
  device_ = device ? std::move(device) : std::make_unique<NullVideo>();
}

int VideoService::Open(const std::string& path, const VideoScaling& scaling, std::string& error) {
  if (!device_) Attach(nullptr);
  std::unique_ptr<VideoDecoder> decoder = device_->Open(path, scaling, error);
  if (!decoder) return 0;
  Entry entry;
  // A file counts as open once its first picture is decoded; on failure the decoder goes away with
  // the local pointer and no id is used up.
  if (decoder->Decode(error) != VideoDecoder::Step::kFrame) {
    if (error.empty()) error = "no picture in the file";
    return 0;
  }
  entry.picture.version = 1;
  entry.decoder = std::move(decoder);
  int id = nextId_++;
  decoders_.emplace(id, std::move(entry));
  return id;
}

bool VideoService::Next(int id, bool loop, bool& looped, std::string& error) {
  looped = false;
  auto it = decoders_.find(id);
  if (it == decoders_.end()) {
    error = "the video is not open";
    return false;
  }
  Entry& e = it->second;
  VideoDecoder::Step step = e.decoder->Decode(error);
  // Rewinding and decoding happen in the same call, so a loop shows no gap; looped tells the
  // caller to restart its time.
  if (step == VideoDecoder::Step::kEnd && loop) {
    if (!e.decoder->Rewind(error)) return false;
    looped = true;
    step = e.decoder->Decode(error);
  }
  if (step != VideoDecoder::Step::kFrame) {
    // An end straight after a rewind is a failure. Without loop, the end returns false with no
    // error text added.
    if (step == VideoDecoder::Step::kEnd && loop && error.empty()) error = "no picture in the file";
    return false;
  }
  ++e.picture.version;
  return true;
}

double VideoService::FrameSeconds(int id) const {
  auto it = decoders_.find(id);
  // An unknown id gets a positive length, so a caller adding it to a due time still moves forward.
  return it == decoders_.end() ? 0.04 : it->second.decoder->frameSeconds();
}

void VideoService::Close(int id) {
  decoders_.erase(id);
}

const VideoService::Picture* VideoService::PictureFor(const std::string& textureName) {
  static const std::string kPrefix = "#video/";
  if (textureName.compare(0, kPrefix.size(), kPrefix) != 0) return nullptr;
  int id = 0;
  const char* begin = textureName.data() + kPrefix.size();
  const char* end = textureName.data() + textureName.size();
  auto [rest, ec] = std::from_chars(begin, end, id);
  // The whole rest must be a number: "#video/7" is looked up, "#video/7a" is not.
  if (ec != std::errc{} || rest != end) return nullptr;
  auto it = decoders_.find(id);
  if (it == decoders_.end()) return nullptr;
  Entry& e = it->second;
  if (e.convertedVersion != e.picture.version) {
    // Marked before the attempt, so a failed conversion is logged once per picture and not at each
    // query.
    e.convertedVersion = e.picture.version;
    std::string error;
    if (!e.decoder->Convert(e.picture.frame, error)) {
      // Shown as no picture (the renderer draws plain white) rather than a stale one.
      log::Error("Video picture " + textureName + " could not be converted: " + error);
      e.picture.frame = {};
    }
  }
  // Points into the entry, so it must not be kept past Close for this id.
  return &e.picture;
}

}  // namespace pf
