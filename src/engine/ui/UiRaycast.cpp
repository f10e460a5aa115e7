// Hit testing and clicks by script: which element a screen point lands on, and whether a button
// would take a press there.
#include "engine/ui/UiTree.h"
#include "platform/Input.h"

namespace pf::ui {

namespace detail {

ObjectHandle HandlerFor(ObjectHandle graphic) {
  for (GameObject* g = graphic.get(); g; g = g->parent().get()) {
    const Button* b = g->GetComponent<Button>();
    const Scrollbar* s = g->GetComponent<Scrollbar>();
    // Whether the handler is interactable is not asked here: a button with interactable off still
    // takes the press, which therefore does not pass on to a handler further up.
    if ((b && b->isActiveAndEnabled()) || (s && s->isActiveAndEnabled())) return g->handle();
  }
  return {};
}

// Climbs to the root and returns the nearest blocking group; an interactable group closer to the
// element does not lift a block from above.
const CanvasGroup* BlockingGroup(const GameObject& o) {
  for (const GameObject* g = &o; g; g = g->parent().get()) {
    const CanvasGroup* group = g->GetComponent<CanvasGroup>();
    if (group && group->enabled() && !group->interactable) return group;
  }
  return nullptr;
}

}  // namespace detail

// One walk serves all the points. The result has one handle per point, in the same order, null
// where nothing was hit.
std::vector<ObjectHandle> ElementsAt(const std::vector<Vec2>& screenPoints) {
  std::vector<ObjectHandle> top(screenPoints.size());
  detail::ForEachElement([&](const detail::ElementVisit& v) {
    // World-space canvases keep their rects in their own units, so comparing those with a screen
    // point would mean nothing.
    if (v.canvas->renderMode == RenderMode::kWorldSpace || !v.blocksRaycasts) return;
    const Image* image = v.object->GetComponent<Image>();
    // An element needs an enabled Image to be hit; text by itself lets the point through.
    if (!image || !image->enabled() || !image->raycastTarget) return;
    for (size_t i = 0; i < screenPoints.size(); ++i)
      if (detail::HitsElement(v, screenPoints[i]))
        top[i] = v.object->handle();  // later in draw order is on top
  });
  return top;
}

ObjectHandle ElementAt(Vec2 screenPoint) {
  return ElementsAt({screenPoint}).front();
}

bool IsPointerOverElement(Vec2 screenPoint) {
  return !ElementAt(screenPoint).null();
}

// A finger that is not among the current touches counts as not over anything.
bool IsTouchOverElement(int fingerId) {
  for (const Touch& t : Input::touches())
    if (t.fingerId == fingerId) return IsPointerOverElement(t.position);
  return false;
}

bool IsInteractable(ObjectHandle element) {
  const GameObject* o = element.get();
  if (!o || o->destroyed() || !o->activeInHierarchy()) return false;
  bool own = false;
  // An enabled Button decides alone, and the Scrollbar is asked when there is none. With neither,
  // own stays false.
  if (const Button* b = o->GetComponent<Button>(); b && b->enabled()) {
    own = b->interactable;
  } else if (const Scrollbar* s = o->GetComponent<Scrollbar>(); s && s->enabled()) {
    own = s->interactable;
  }
  return own && !detail::BlockingGroup(*o);
}

// Checks from the object outwards and returns the first obstacle as the reason. A click that
// passes runs the bindings directly, without a press in the event system or a pressed colour.
ClickResult Click(ObjectHandle element) {
  GameObject* o = element.get();
  if (!o || o->destroyed()) return {false, "no such object"};
  std::string path = "'";
  path.append(o->Path()).append("'");
  if (!o->activeInHierarchy()) return {false, path + " is not active in the hierarchy"};
  Button* b = o->GetComponent<Button>();
  if (!b) return {false, path + " has no Button"};
  if (!b->enabled()) return {false, path + " has a disabled Button"};
  if (!b->interactable) return {false, path + " is not interactable"};
  if (const CanvasGroup* g = detail::BlockingGroup(*o))
    return {false, path + " is not interactable: CanvasGroup on '" + g->object().Path() +
                       "' has interactable off"};
  // Also guarantees that a root canvas exists, so root can be used below without a null check.
  if (!detail::UnderEnabledCanvas(*o)) return {false, path + " is not under an enabled Canvas"};
  const GameObject* root = detail::RootCanvasOf(*o);
  const bool worldSpace = root->GetComponent<Canvas>()->renderMode == RenderMode::kWorldSpace;
  // ElementAt does not see world-space canvases, so the position checks are skipped for them.
  if (!worldSpace) {
    const Vec2 centre = ScreenRect(element).center();
    // A finger cannot reach the part of a list scrolled out of its viewport.
    for (const GameObject* g = o->parent().get(); g; g = g->parent().get()) {
      const RectMask* mask = g->GetComponent<RectMask>();
      if (mask && mask->enabled() && !ScreenRect(g->handle()).Contains(centre))
        return {false, path + " is outside the RectMask on '" + g->Path() + "'"};
    }
    // A button without an image of its own is not hit by anything; only something else on top
    // of its centre refuses the click.
    const ObjectHandle hit = ElementAt(centre);
    // An image on a child of the button resolves to the button itself and does not count as cover.
    if (!hit.null() && detail::HandlerFor(hit) != element)
      return {false, path + " is covered by '" + hit->Path() + "'"};
  }
  b->InvokeClick();
  return {true, {}};
}

}  // namespace pf::ui
