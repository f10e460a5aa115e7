/*
 * Plays a video by game time. Prepare opens the source through the engine's VideoService and keeps
 * the decoder id; Update adds the frame's delta time and calls Advance for each picture that has
 * come due. Update does nothing until Play has prepared the source and set playing_. Release
 * closes the decoder and clears what Prepare set up.
 */
#include "platform/Video.h"

#include "engine/Engine.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace pf {
namespace {

constexpr std::string_view kFileScheme = "file://";
// A long frame (a hitch, a resumed pause) skips ahead at most this many pictures, then holds the
// rest of its time, so one frame never decodes a whole clip.
constexpr int kMaxPicturesPerFrame = 4;

}  // namespace

std::string VideoPlayer::SourcePath() const {
  // An empty clip gives an empty path, which Prepare reports as no source.
  if (source == VideoSource::kVideoClip)
    return clip.empty() ? std::string{} : Engine::Get().videoFolder() + "/" + clip + ".mp4";
  std::string_view u = url;
  if (u.substr(0, kFileScheme.size()) == kFileScheme) u.remove_prefix(kFileScheme.size());
  return std::string(u);
}

void VideoPlayer::Awake() {
  if (playOnAwake) Play();
}

bool VideoPlayer::Prepare() {
  const std::string path = SourcePath();
  // Play may be called again without restarting an open video; a changed source closes the old
  // decoder first.
  if (prepared_ && path == openedPath_) return true;
  Release();
  error_.clear();
  if (path.empty()) {
    error_ = "no video source set";
  } else {
    VideoScaling scaling{renderWidth, renderHeight, aspectRatio == VideoAspectRatio::kFitInside};
    decoder_ = Engine::Get().video().Open(path, scaling, error_);
  }
  if (!decoder_) {
    log::Error("Video could not be prepared: " + path + ": " + error_);
    return false;
  }
  openedPath_ = path;
  prepared_ = true;
  texture_ = VideoService::TextureName(decoder_);
  // Opening already decoded the first picture, so one is shown and the second is due a frame
  // length later.
  framesShown_ = 1;
  time_ = 0;
  nextFrame_ = Engine::Get().video().FrameSeconds(decoder_);
  return true;
}

void VideoPlayer::Play() {
  if (!Prepare()) return;
  playing_ = true;
}

void VideoPlayer::Stop() {
  playing_ = false;
  Release();
}

void VideoPlayer::SetDirectAudioMute(int track, bool mute) {
  if (track == 0) audioMuted_ = mute;
}

void VideoPlayer::Update() {
  if (!playing_ || !prepared_) return;
  time_ += Time::deltaTime();
  // With pictures 0.04 seconds apart, a first frame of 0.1 seconds advances twice and leaves the
  // next picture due at 0.12.
  for (int shown = 0; time_ >= nextFrame_; ++shown) {
    if (shown == kMaxPicturesPerFrame) {
      nextFrame_ = time_ + Engine::Get().video().FrameSeconds(decoder_);
      break;
    }
    if (!Advance()) return;
  }
}

// Shows the next picture; at the end of a looping video the time starts again from zero.
bool VideoPlayer::Advance() {
  VideoService& video = Engine::Get().video();
  bool looped = false;
  std::string error;
  if (!video.Next(decoder_, isLooping, looped, error)) {
    // An empty error is the normal end. The decoder stays open, so the last picture remains until
    // Release.
    if (!error.empty()) log::Error("Video stopped: " + openedPath_ + ": " + error);
    playing_ = false;
    return false;
  }
  ++framesShown_;
  if (looped) {
    ++loops_;
    // Carries the overshoot into the new round: time 1.02 with the picture due at 1.00 becomes
    // 0.02.
    time_ -= nextFrame_;
    nextFrame_ = 0;
  }
  nextFrame_ += video.FrameSeconds(decoder_);
  return true;
}

void VideoPlayer::Release() {
  if (decoder_) {
    // Without a current engine there is no service to call, and just the player's own state is
    // cleared.
    if (Engine* e = Engine::Current()) e->video().Close(decoder_);
  }
  decoder_ = 0;
  prepared_ = false;
  texture_.clear();
  openedPath_.clear();
  framesShown_ = 0;
}

void VideoPlayer::OnDestroy() {
  playing_ = false;
  Release();
}

}  // namespace pf
