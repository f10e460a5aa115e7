/*
 * An on-screen touch control that reports a drag as a vector and draws a thumb under the finger.
 * Initial places AreaTouch, OnDragDirection tests touches against it and records the thumb
 * position and press, and Draw uses both. Draw also runs Initial, so the area follows a change of
 * screen size, and a drag read before the first Draw sees whatever area was set earlier.
 */
#include "weapon/TouchScreenVal.h"

#include "platform/Device.h"
#include "platform/Input.h"
#include "platform/Time.h"

namespace pf {

namespace {

constexpr float kThumbShare = 0.5f;
constexpr float kPressedThumbShare = 0.75f;

Vec2 Centre(const GuiRect& r) {
  return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

}  // namespace

// ButtonArea's x and y are offsets from the anchored spot, so on the right or bottom a negative
// one moves inwards: width 200 and x -20 on a 1920 screen give left 1700.
void TouchScreenVal::Initial() {
  const int W = Device().screenWidth, H = Device().screenHeight;
  const float x = ButtonArea.x, y = ButtonArea.y, w = ButtonArea.width, h = ButtonArea.height;
  const float halfW = static_cast<float>(W / 2), halfH = static_cast<float>(H / 2);
  const float fw = static_cast<float>(W), fh = static_cast<float>(H);
  const float centredLeft = halfW - w / 2 + x, middleTop = halfH - h / 2 + y;
  float left = 0, top = 0;
  switch (Position) {
    case Top:
      left = centredLeft;
      top = y;
      break;
    case Middle:
      left = centredLeft;
      top = middleTop;
      break;
    case Bottom:
      left = centredLeft;
      top = fh - h + y;
      break;
    case TopLeft:
      left = x;
      top = y;
      break;
    case TopRight:
      left = fw - w + x;
      top = y;
      break;
    case MiddleLeft:
      left = x;
      top = middleTop;
      break;
    case MiddleRight:
      left = fw - w + x;
      top = middleTop;
      break;
    case BottomLeft:
      left = x;
      top = fh - h + y;
      break;
    case BottomRight:
      left = fw - w + x;
      top = fh - h + y;
      break;
    default:
      // An unlisted Position keeps AreaTouch as it stands and only takes its centre.
      buttonPositionInitial = Centre(AreaTouch);
      return;
  }
  AreaTouch = {left, top, w, h};
  buttonPositionInitial = Centre(AreaTouch);
}

Vec2 TouchScreenVal::OnDragDirection(bool fixdrag) {
  // With no touch in the area the thumb returns to rest and the result stays zero.
  buttonPosition = buttonPositionInitial;
  Vec2 result;
  const float H = static_cast<float>(Device().screenHeight);
  for (const Touch& t : Input::touches()) {
    if (t.mouse) continue;  // the mouse turns the view from its own movement
    // Touches count y from the bottom, the area from the top.
    const Vec2 p{t.position.x, H - t.position.y};
    if (!AreaTouch.Contains(p)) continue;
    if (t.phase == TouchPhase::kBegan) {
      // A new touch becomes the origin that later drags are measured from. The origin is shared,
      // so with several fingers in the area the last one read decides.
      controllerPositionTemp = controllerPositionNext = buttonPosition = p;
    } else {
      controllerPositionNext = p;
      result = p - controllerPositionTemp;
      // With fixdrag the origin closes half the gap at each call, so a finger held 100 pixels away
      // reports 100, 50, 25; without it the offset stays 100.
      if (fixdrag) controllerPositionTemp += (p - controllerPositionTemp) * 0.5f;
      buttonPosition = p;
    }
    IsPressed = true;
  }
  return result;
}

void TouchScreenVal::Draw(GuiEvent& e) {
  // A touch ending anywhere clears the press; a finger still in the area sets it again at the next
  // OnDragDirection.
  for (const Touch& t : Input::touches())
    if (t.phase == TouchPhase::kEnded || t.phase == TouchPhase::kCanceled) IsPressed = false;
  Initial();
  const Vec2 centre = Centre(AreaTouch);
  const float k = mathf::Clamp01(3.0f * Time::deltaTime());
  buttonPositionInitial += (centre - buttonPositionInitial) * k;
  if (!ImgBG.empty()) e.DrawTexture(AreaTouch, ImgBG);
  if (!ImgButton.empty()) {
    const float side = AreaTouch.width * (IsPressed ? kPressedThumbShare : kThumbShare);
    e.DrawTexture({buttonPosition.x - side / 2, buttonPosition.y - side / 2, side, side},
                  ImgButton);
  }
}

}  // namespace pf
