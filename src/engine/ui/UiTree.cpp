// The shared walk over root canvases and their elements, in draw order.
#include "engine/ui/UiTree.h"

#include <algorithm>

#include "platform/Scene.h"

namespace pf::ui::detail {

namespace {

int ModeRank(int renderMode) {
  switch (renderMode) {
    case RenderMode::kWorldSpace:
      return 0;
    case RenderMode::kScreenSpaceCamera:
      return 1;
    default:
      return 2;  // overlays (and unknown modes) draw last, on top of everything
  }
}

bool Visible(const GameObject& o) {
  return !o.destroyed() && o.activeInHierarchy();
}

void FindRootCanvases(GameObject& o, std::vector<GameObject*>& out) {
  if (!Visible(o)) return;
  if (const Canvas* c = o.GetComponent<Canvas>()) {
    if (c->enabled()) out.push_back(&o);
    return;  // canvases below this one belong to it
  }
  for (ObjectHandle child : o.children())
    if (GameObject* g = child.get()) FindRootCanvases(*g, out);
}

void Walk(GameObject& o, ElementVisit v, const std::function<void(const ElementVisit&)>& fn) {
  if (!Visible(o)) return;
  if (const Canvas* nested = o.GetComponent<Canvas>(); nested && !nested->enabled()) return;
  if (v.object) {  // the root canvas itself keeps the canvas rect
    if (const RectTransform* rt = o.GetComponent<RectTransform>())
      v.rect = rt->Place(v.rect, v.scale);
  }
  if (const CanvasGroup* g = o.GetComponent<CanvasGroup>(); g && g->enabled()) {
    v.alpha *= mathf::Clamp01(g->alpha);
    v.blocksRaycasts = v.blocksRaycasts && g->blocksRaycasts;
    v.groupInteractable = v.groupInteractable && g->interactable;
  }
  v.object = &o;
  fn(v);
  // The mask clips what is below it, not its own object (a panel keeps its frame).
  if (const RectMask* mask = o.GetComponent<RectMask>(); mask && mask->enabled()) {
    v.clip = v.clipped ? Intersect(v.clip, v.rect) : v.rect;
    v.clipped = true;
  }
  // Copy: a callback must not change the tree, but a stale child handle must not crash the walk.
  const std::vector<ObjectHandle> children = o.children();
  for (ObjectHandle child : children)
    if (GameObject* c = child.get()) Walk(*c, v, fn);
}

}  // namespace

UiRect Intersect(const UiRect& a, const UiRect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width);
  const float y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

bool HitsElement(const ElementVisit& v, Vec2 screenPoint) {
  return v.rect.Contains(screenPoint) && (!v.clipped || v.clip.Contains(screenPoint));
}

std::vector<GameObject*> SortedRootCanvases() {
  std::vector<GameObject*> out;
  for (ObjectHandle r : scene::Roots())
    if (GameObject* g = r.get()) FindRootCanvases(*g, out);
  std::stable_sort(out.begin(), out.end(), [](const GameObject* a, const GameObject* b) {
    const Canvas* ca = a->GetComponent<Canvas>();
    const Canvas* cb = b->GetComponent<Canvas>();
    const int ra = ModeRank(ca->renderMode), rb = ModeRank(cb->renderMode);
    if (ra != rb) return ra < rb;
    return ca->sortingOrder < cb->sortingOrder;
  });
  return out;
}

void ForEachElement(const std::function<void(const ElementVisit&)>& fn) {
  for (GameObject* root : SortedRootCanvases()) {
    ElementVisit v;
    v.canvasObject = root;
    v.canvas = root->GetComponent<Canvas>();
    v.rect = CanvasRect(*root, *v.canvas);
    v.scale = v.canvas->ScaleFactor();
    Walk(*root, v, fn);
  }
}

}  // namespace pf::ui::detail
