#pragma once
// InputTape: the only way the bot touches the game. Every input it makes (a finger, the mouse, a
// key, the wheel) is posted into the world's input queue, exactly as the window or a phone would
// deliver it, and written on the tape with the number of the frame it is delivered in. Played
// back into a world in the same state, the tape gives the same game, frame for frame.
//
// Owns: the recorded events and the frame counter since Mark(). Invariants: events are posted
// between frames only; a recorded event's frame is counted from the last Mark().
#include <cstdint>
#include <vector>

#include "engine/InputState.h"

namespace pf::autoplay {

struct TapeEvent {
  uint32_t frame = 0;  // the frame (counted from the mark) at whose start it is delivered
  InputEvent event;
};

class InputTape {
 public:
  explicit InputTape(InputState& input) : input_(input) {}

  // Starts a new recording at this point; the next frame is frame 0.
  void Mark();
  // Posts an event for the coming frame and records it.
  void Post(const InputEvent& e);
  // Called after every frame the world ran.
  void FrameDone() { ++frame_; }

  uint32_t frame() const { return frame_; }
  const std::vector<TapeEvent>& events() const { return events_; }
  bool recording() const { return recording_; }
  // True while the tape posts (an input filter that lets only the tape's events through).
  bool posting() const { return posting_; }
  void Stop() { recording_ = false; }

 private:
  InputState& input_;
  std::vector<TapeEvent> events_;
  uint32_t frame_ = 0;
  bool recording_ = false;
  bool posting_ = false;
};

}  // namespace pf::autoplay
