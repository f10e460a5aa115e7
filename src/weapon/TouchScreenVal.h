#pragma once
// TouchScreenVal: a touch area of the screen (plain data kept by the touch controls). It turns
// the fingers on it into a drag vector whose reference point trails the finger by halves, so a
// finger that stops gives a look input that fades out, and it draws its background and thumb.
// Invariants: AreaTouch is recomputed from the anchor, the offset rect and the screen size before
// every drawing; a drag reads fingers in the engine's order and the last one inside wins. Touches
// made by a desktop mouse are not read: the mouse has its own, exact aiming (MouseAim.h).
#include <string>

#include "platform/GuiEvent.h"
#include "platform/Math.h"

namespace pf {

enum TouchPosition {
  Top = 0,
  Middle,
  Bottom,
  TopLeft,
  TopRight,
  MiddleLeft,
  MiddleRight,
  BottomLeft,
  BottomRight,
};

struct TouchScreenVal {
  int Position = Middle;
  GuiRect ButtonArea;  // offset and size relative to the anchor, pixels
  GuiRect AreaTouch;   // on the screen, pixels, origin top-left
  Vec2 controllerPositionTemp;
  Vec2 controllerPositionNext;
  std::string ImgBG, ImgButton;
  bool IsPressed = false;
  Vec2 buttonPosition;
  Vec2 buttonPositionInitial;

  // Places AreaTouch on the current screen; an unknown anchor leaves it where it was.
  void Initial();
  // The drag of this frame in pixels, y pointing down.
  Vec2 OnDragDirection(bool fixdrag);
  void Draw(GuiEvent& e);
};

}  // namespace pf
