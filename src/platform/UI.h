#pragma once
// The interface elements (UiElements.h, UiControls.h) and the queries over them: layout, hit
// testing, clicks for scripts and tests, and the draw list the desktop renderer consumes.
//
// Order rules, shared by drawing and hit testing: world-space canvases first (drawn in the world,
// never hit), then screen-space camera canvases, then overlays; within each, lower sortingOrder
// first, and equal orders in hierarchy order. Inside a canvas a parent draws before its children
// and earlier siblings before later ones. Hit testing walks that order backwards, so the last
// drawn image under a point is hit.
//
// Skipped: objects inactive in the hierarchy, disabled components, elements under a disabled
// Canvas or outside any Canvas. A CanvasGroup with blocksRaycasts false makes its subtree
// transparent to points; one with interactable false makes its buttons and scrollbars refuse.
// Alpha alone does not stop points (a fully transparent blocking overlay still blocks). A RectMask
// limits drawing and hits of everything below it to its rect (platform/UiMask.h).
#include <string>
#include <vector>

#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/UiControls.h"
#include "platform/UiElements.h"
#include "platform/UiMask.h"

namespace pf::ui {

// The element's rect in screen pixels (world-space canvases: in canvas units around the canvas
// object's pivot). An empty rect when the object is gone or not under a Canvas.
UiRect ScreenRect(ObjectHandle element);

// The topmost image with raycastTarget under a screen point, or null.
ObjectHandle ElementAt(Vec2 screenPoint);
// The same for many points at once, in one walk over the interface.
std::vector<ObjectHandle> ElementsAt(const std::vector<Vec2>& screenPoints);
// Whether a screen point is over a UI element that stops points (so a press there is the UI's,
// not the view's).
bool IsPointerOverElement(Vec2 screenPoint);
// The same for a finger now on the screen (false when no such finger).
bool IsTouchOverElement(int fingerId);

// Whether a Button or Scrollbar's presses are accepted: its own interactable flag and every
// enabled CanvasGroup above it.
bool IsInteractable(ObjectHandle element);

struct ClickResult {
  bool clicked = false;
  std::string reason;  // why the click was refused; empty when it happened
  explicit operator bool() const { return clicked; }
};
// Clicks a button as a finger would at the centre of its rect: refused when the object is gone,
// not active in the hierarchy, has no enabled Button, is not interactable (also through a
// CanvasGroup), is not under an enabled Canvas, its centre is outside a RectMask above it, or
// another element stops points at its centre.
ClickResult Click(ObjectHandle element);

struct DrawItem {
  enum class Kind { kImage, kText } kind = Kind::kImage;
  ObjectHandle object;
  ObjectHandle canvas;  // the root canvas object
  int renderMode = RenderMode::kScreenSpaceOverlay;
  int sortingOrder = 0;
  UiRect rect;
  bool clipped = false;  // draw only inside `clip` (a RectMask above the element)
  UiRect clip;
  Color color;  // tint (button state included), alpha multiplied by the CanvasGroups above
  // Images.
  std::string sprite;
  std::string texture;
  float fillAmount = 1;  // 1 unless the image is filled
  int fillMethod = FillMethod::kHorizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;
  // Labels.
  std::string text;
  int fontSize = 0;      // canvas units
  float fontPixels = 0;  // on screen
  int alignment = TextAnchor::kUpperLeft;
};
// Every visible image and label in draw order (fully transparent ones, empty labels and elements
// wholly outside their clip omitted).
std::vector<DrawItem> CollectDrawItems();

}  // namespace pf::ui
