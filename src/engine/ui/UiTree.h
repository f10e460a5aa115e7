#pragma once
// The walk over the interface that layout, hit testing and the draw list share, so all three
// agree on which elements exist, where they are and in which order they draw.
#include <functional>
#include <vector>

#include "platform/GameObject.h"
#include "platform/UI.h"

namespace pf::ui::detail {

// One element met by the walk, with what it inherits from above.
struct ElementVisit {
  GameObject* object = nullptr;
  GameObject* canvasObject = nullptr;  // the root canvas
  const Canvas* canvas = nullptr;
  UiRect rect;
  float scale = 1;  // pixels per canvas unit
  float alpha = 1;  // product of the enabled CanvasGroups at and above
  bool blocksRaycasts = true;
  bool groupInteractable = true;
  // The intersection of the enabled RectMasks above (not at) the element, when there is one.
  bool clipped = false;
  UiRect clip;
};

// The root canvas objects (active, Canvas enabled, no Canvas above) in draw order.
std::vector<GameObject*> SortedRootCanvases();
// Every element of every root canvas, in draw order.
void ForEachElement(const std::function<void(const ElementVisit&)>& fn);

// The screen rect of a root canvas.
UiRect CanvasRect(const GameObject& canvasObject, const Canvas& canvas);
// The part two rects share. Rects that do not meet give a negative width or height, which
// contains no point.
UiRect Intersect(const UiRect& a, const UiRect& b);
// Whether a screen point is inside the element and its clip.
bool HitsElement(const ElementVisit& v, Vec2 screenPoint);
// The topmost Canvas object at or above o, or nullptr.
GameObject* RootCanvasOf(const GameObject& o);
// Whether every Canvas at or above o is enabled (and there is one).
bool UnderEnabledCanvas(const GameObject& o);

// The Button or Scrollbar object a press on `graphic` goes to: the nearest active and enabled
// one at or above it; null when none.
ObjectHandle HandlerFor(ObjectHandle graphic);
// The enabled CanvasGroup with interactable false at or above o, or nullptr.
const CanvasGroup* BlockingGroup(const GameObject& o);

}  // namespace pf::ui::detail
