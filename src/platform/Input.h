#pragma once
// Input as the components see it during a frame: touches with phases, the pointer (mouse or first
// finger), keys (Escape is the phone's back key) and the scroll wheel. Platform events are queued
// and applied at the start of a frame, so a frame sees one consistent state.
#include <cstdint>
#include <vector>

#include "platform/Math.h"

namespace pf {

enum class TouchPhase { kBegan, kMoved, kStationary, kEnded, kCanceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;  // pixels, origin bottom-left, y up
  Vec2 deltaPosition;
  TouchPhase phase = TouchPhase::kBegan;
  int tapCount = 1;
  // Made by a desktop mouse button rather than a finger on glass: the view turns from the
  // pointer's own movement (Input::mouseDrag) instead of the touch area's drag reading.
  bool mouse = false;
};

// The mouse's movement this frame while its left button was held (a phone's first finger, which
// also drives the pointer, does not count): where it was at the
// first such movement and where it ended. Positions are pixels, bottom-left origin, fractions kept.
struct MouseDrag {
  Vec2 from;
  Vec2 to;
  bool moved = false;
};

enum class Key { kEscape, kSpace, kZ, kF3, kReturn, kCount };

namespace Input {
int touchCount();
Touch GetTouch(int index);
const std::vector<Touch>& touches();
Vec2 mousePosition();
bool GetMouseButton(int button);
bool GetMouseButtonDown(int button);
bool GetMouseButtonUp(int button);
bool GetKey(Key key);
bool GetKeyDown(Key key);
bool GetKeyUp(Key key);
float scrollDelta();
MouseDrag mouseDrag();
}  // namespace Input

}  // namespace pf
