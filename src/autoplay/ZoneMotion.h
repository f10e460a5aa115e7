#pragma once
// How a zone moves, as the bot sees it: its centre frame by frame, and what its mover will do
// next (a glide's stop, a path's next point). Reading only.
#include <array>

#include "autoplay/Lead.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace pf::autoplay {

// The last few positions of one zone, a frame apart, and the path they make.
class ZoneWatch {
 public:
  // Once a frame, with the frame's length in game seconds.
  void Observe(Vec3 position, float frameSeconds);
  int seen() const { return count_; }
  bool moving() const;
  Vec3 position() const { return seen_[0]; }
  Vec3 velocity() const;      // units / s
  Vec3 acceleration() const;  // units / s², 0 until four frames are seen
  // The last four frames lie on one smooth motion (no turn among them).
  bool smooth() const;
  // The centre `t` seconds after a shot whose first frame comes `ahead` seconds after the last
  // frame seen; `frozen`: it stands still once the shot is out.
  ZonePath Path(float ahead, bool frozen) const;

 private:
  std::array<Vec3, 4> seen_{};  // newest first
  int count_ = 0;
  float dt_ = 1.0f / 60.0f;
};

// Seconds until the mover of `zone` turns or changes speed (a glide reaching an end stop, a path
// reaching its point), moving at `velocity` now; a large number when it does not, or the bot
// cannot tell.
float SecondsToTurn(ObjectHandle zone, Vec3 velocity);

// The zone turns about an axis away from its centre a fixed angle each frame, not each second:
// slow motion does not slow it, so the shot's flight cannot be led (its centre is fine).
bool SpinsPerFrame(ObjectHandle zone);

// The zone's mover stops while a shot is in flight.
bool FreezesInFlight(ObjectHandle zone);

}  // namespace pf::autoplay
