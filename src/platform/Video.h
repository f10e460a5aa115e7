#pragma once
// VideoPlayer: plays a video file into a texture that an interface image shows (RawImage.texture =
// texture()). Pictures only: there is no sound output, whatever the audio fields say, so a clip
// can never play over the game's own sounds.
//
// Owns: its decoder in the engine's video service (released when the source changes, on Stop and
// in OnDestroy). Callbacks: Update (while playing, advances the picture by game time: a paused
// game, time scale 0, holds the picture; headless runs show the same frame at the same time),
// OnDestroy.
// Invariants: Prepare() opens the source and decodes its first frame before it returns, so
// isPrepared() is true at once on success; a file that cannot be opened or decoded leaves the
// player unprepared with error() naming the file and the reason (logged once at error level),
// never a crash. Frames are scaled by renderWidth x renderHeight (0: the video's own size); with
// aspectRatio kFitInside the picture keeps its aspect inside that size and the rest is
// transparent.
#include <string>

#include "platform/Component.h"

namespace pf {

struct VideoSource {
  enum Value : int { kVideoClip = 0, kUrl = 1 };
};
struct VideoAspectRatio {
  enum Value : int { kStretch = 0, kFitInside = 1 };
};
struct VideoAudioOutputMode {
  enum Value : int { kNone = 0, kDirect = 1 };
};

class VideoPlayer : public Component {
  PF_COMPONENT(VideoPlayer)
 public:
  int source = VideoSource::kVideoClip;
  // A clip shipped with the game, by name (<asset folder>/videos/<clip>.mp4).
  std::string clip;
  // A file of the device: a path, or a "file://" address.
  std::string url;
  bool playOnAwake = false;
  bool isLooping = true;
  int aspectRatio = VideoAspectRatio::kFitInside;
  int audioOutputMode = VideoAudioOutputMode::kNone;
  int renderWidth = 0;
  int renderHeight = 0;

  // Opens the source and decodes its first frame; false (and error()) when it cannot.
  bool Prepare();
  bool isPrepared() const { return prepared_; }
  bool isPlaying() const { return playing_; }
  // Starts (or resumes) playing; prepares first when needed.
  void Play();
  void Pause() { playing_ = false; }
  // Stops, releases the decoder and forgets the picture.
  void Stop();
  // Kept for the source's audio tracks; no sound is ever output.
  void SetDirectAudioMute(int track, bool mute);
  bool directAudioMuted(int track) const { return track == 0 ? audioMuted_ : false; }

  // The texture name the frames go to ("" until prepared).
  const std::string& texture() const { return texture_; }
  // Why the last Prepare failed ("" when it did not).
  const std::string& error() const { return error_; }
  // Frames shown since Prepare (the first frame is 1); times the video went back to its start.
  long framesShown() const { return framesShown_; }
  int loops() const { return loops_; }
  double time() const { return time_; }
  // The file the player reads ("" until a source is set).
  std::string SourcePath() const;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  static void Describe(TypeBuilder<VideoPlayer>& t) {
    t.Field("source", &VideoPlayer::source)
        .Field("clip", &VideoPlayer::clip)
        .Field("url", &VideoPlayer::url)
        .Field("playOnAwake", &VideoPlayer::playOnAwake)
        .Field("isLooping", &VideoPlayer::isLooping)
        .Field("aspectRatio", &VideoPlayer::aspectRatio)
        .Field("audioOutputMode", &VideoPlayer::audioOutputMode)
        .Field("renderWidth", &VideoPlayer::renderWidth)
        .Field("renderHeight", &VideoPlayer::renderHeight)
        .Op("Play", &VideoPlayer::Play)
        .Op("Stop", &VideoPlayer::Stop);
  }

 private:
  void Release();
  bool Advance();

  int decoder_ = 0;  // the video service's id, 0 when none
  bool prepared_ = false;
  bool playing_ = false;
  bool audioMuted_ = false;
  std::string texture_;
  std::string error_;
  std::string openedPath_;
  long framesShown_ = 0;
  int loops_ = 0;
  double time_ = 0;       // seconds of game time into the video
  double nextFrame_ = 0;  // when the next frame is due
};

}  // namespace pf
