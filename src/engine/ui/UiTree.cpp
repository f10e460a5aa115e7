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

// Where an object comes in a depth-first walk from the roots: the root's place among the roots,
// then each child's place under its parent.
std::vector<size_t> TreePlace(const GameObject& o, const std::vector<ObjectHandle>& roots) {
  std::vector<size_t> place;
  const GameObject* g = &o;
  for (const GameObject* p = g->parent().get(); p; g = p, p = p->parent().get())
    place.push_back(g->siblingIndex());
  place.push_back(
      static_cast<size_t>(std::find(roots.begin(), roots.end(), g->handle()) - roots.begin()));
  std::reverse(place.begin(), place.end());
  return place;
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
  // By index: a callback must not change the tree, but if it does the walk must not crash.
  for (size_t i = 0; i < o.children().size(); ++i)
    if (GameObject* c = o.children()[i].get()) Walk(*c, v, fn);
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
  // A root canvas is the topmost object with a Canvas on its way to the root, shown when that
  // object's (first) Canvas is enabled; found through the canvases, not by walking the scene.
  std::vector<GameObject*> out;
  for (Canvas* c : scene::FindObjectsOfType<Canvas>()) {
    GameObject& o = c->object();
    if (!Visible(o) || !c->enabled() || o.GetComponent<Canvas>() != c || RootCanvasOf(o) != &o)
      continue;
    out.push_back(&o);
  }
  if (out.size() > 1) {  // in the order of a walk from the roots, as draw order has it for ties
    const std::vector<ObjectHandle> roots = scene::Roots();
    std::vector<std::pair<std::vector<size_t>, GameObject*>> placed;
    for (GameObject* o : out) placed.emplace_back(TreePlace(*o, roots), o);
    std::sort(placed.begin(), placed.end());
    for (size_t i = 0; i < out.size(); ++i) out[i] = placed[i].second;
  }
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
