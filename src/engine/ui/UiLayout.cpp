// Layout: canvas scaling and anchored rects. Nothing is cached, so a resized screen is seen by
// the next query.
#include <cmath>

#include "engine/ui/UiTree.h"
#include "platform/Device.h"

namespace pf {

namespace {
Vec2 Mul(Vec2 a, Vec2 b) {
  return {a.x * b.x, a.y * b.y};
}
}  // namespace

float Canvas::ScaleFactor() const {
  if (renderMode == RenderMode::kWorldSpace) return 1.0f;
  const DeviceFacts& d = Device();
  if (referenceWidth <= 0 || referenceHeight <= 0 || d.screenWidth <= 0 || d.screenHeight <= 0)
    return 1.0f;
  // Blending the ratios in log space keeps halving and doubling symmetric: at match 0.5 a screen
  // twice as wide and half as tall keeps the scale 1.
  const float logW = std::log2(static_cast<float>(d.screenWidth) / referenceWidth);
  const float logH = std::log2(static_cast<float>(d.screenHeight) / referenceHeight);
  return std::exp2(mathf::LerpUnclamped(logW, logH, mathf::Clamp01(matchWidthOrHeight)));
}

UiRect RectTransform::Place(const UiRect& parent, float scale) const {
  const Vec2 lo = parent.min() + Mul(parent.size(), anchorMin);
  const Vec2 hi = parent.min() + Mul(parent.size(), anchorMax);
  const Vec2 size = (hi - lo) + sizeDelta * scale;
  const Vec2 pivotAt = lo + Mul(hi - lo, pivot) + anchoredPosition * scale;
  const Vec2 corner = pivotAt - Mul(size, pivot);
  return {corner.x, corner.y, size.x, size.y};
}

namespace ui {

namespace detail {

UiRect CanvasRect(const GameObject& canvasObject, const Canvas& canvas) {
  if (canvas.renderMode == RenderMode::kWorldSpace) {
    // World-space canvases keep their own units, centred on the object's pivot.
    const RectTransform* rt = canvasObject.GetComponent<RectTransform>();
    const Vec2 size = rt ? rt->sizeDelta : Vec2{100, 100};
    const Vec2 pivot = rt ? rt->pivot : Vec2{0.5f, 0.5f};
    return {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
  }
  const DeviceFacts& d = Device();
  return {0, 0, static_cast<float>(d.screenWidth), static_cast<float>(d.screenHeight)};
}

GameObject* RootCanvasOf(const GameObject& o) {
  GameObject* found = nullptr;
  for (GameObject* g = o.handle().get(); g; g = g->parent().get())
    if (g->GetComponent<Canvas>()) found = g;
  return found;
}

bool UnderEnabledCanvas(const GameObject& o) {
  bool any = false;
  for (const GameObject* g = &o; g; g = g->parent().get()) {
    if (const Canvas* c = g->GetComponent<Canvas>()) {
      if (!c->enabled()) return false;
      any = true;
    }
  }
  return any;
}

}  // namespace detail

UiRect ScreenRect(ObjectHandle element) {
  GameObject* o = element.get();
  if (!o) return {};
  GameObject* root = detail::RootCanvasOf(*o);
  if (!root) return {};
  const Canvas* canvas = root->GetComponent<Canvas>();
  std::vector<const GameObject*> chain;  // from the element up to just below the root canvas
  for (const GameObject* g = o; g && g != root; g = g->parent().get()) chain.push_back(g);
  UiRect rect = detail::CanvasRect(*root, *canvas);
  const float scale = canvas->ScaleFactor();
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    if (const RectTransform* rt = (*it)->GetComponent<RectTransform>())
      rect = rt->Place(rect, scale);
  return rect;
}

}  // namespace ui
}  // namespace pf
