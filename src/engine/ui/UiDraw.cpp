// The draw list: what the desktop renderer (and tests) need of every visible element.
#include <unordered_map>

#include "engine/ui/UiTree.h"
#include "platform/Scene.h"

namespace pf::ui {

namespace {

// Multiplies channel by channel, so a white tint changes nothing.
Color Tint(Color c, Color t) {
  return {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a};
}

// The state colour of the button (if any) that tints each image.
std::unordered_map<const Image*, Color> ButtonTints() {
  std::unordered_map<const Image*, Color> tints;
  for (const Button* b : scene::FindObjectsOfType<Button>()) {
    if (!b->enabled()) continue;  // a disabled button leaves its image as it was
    const Image* image = b->TintedImage();
    if (!image) continue;
    Color state = b->normalColor;
    // The disabled colour wins over the pressed one, so a button blocked by a CanvasGroup in the
    // middle of a press shows as disabled.
    if (!IsInteractable(b->gameObject())) {
      state = b->disabledColor;
    } else if (b->pressed()) {
      state = b->pressedColor;
    }
    // When several buttons tint the same image, the last one found decides.
    tints[image] = state;
  }
  return tints;
}

}  // namespace

std::vector<DrawItem> CollectDrawItems() {
  std::vector<DrawItem> items;
  // Gathered once before the walk, so each image costs one lookup instead of a search through the
  // buttons.
  const auto tints = ButtonTints();
  detail::ForEachElement([&](const detail::ElementVisit& v) {
    if (v.clipped) {
      const UiRect shown = detail::Intersect(v.rect, v.clip);
      // Leaves out this element alone: the walk still visits its children, which may reach into
      // the viewport.
      if (shown.width <= 0 || shown.height <= 0) return;  // scrolled out of its viewport
    }
    DrawItem base;
    base.object = v.object->handle();
    base.canvas = v.canvasObject->handle();
    base.renderMode = v.canvas->renderMode;
    base.sortingOrder = v.canvas->sortingOrder;
    base.rect = v.rect;
    base.clipped = v.clipped;
    base.clip = v.clip;
    if (const Image* image = v.object->GetComponent<Image>(); image && image->enabled()) {
      DrawItem d = base;
      d.kind = DrawItem::Kind::kImage;
      d.color = image->color;
      if (auto t = tints.find(image); t != tints.end()) d.color = Tint(d.color, t->second);
      // Group alpha comes on top of the tint: image alpha 0.8, tint alpha 0.5 and group alpha 0.5
      // give 0.2.
      d.color.a *= v.alpha;
      d.sprite = image->sprite;
      d.texture = image->texture;
      // An image of another type ignores fillAmount, so a 0 left in that field does not hide it.
      d.fillAmount = image->imageType == ImageType::kFilled ? mathf::Clamp01(image->fillAmount) : 1;
      d.fillMethod = image->fillMethod;
      d.fillOrigin = image->fillOrigin;
      d.fillClockwise = image->fillClockwise;
      if (d.color.a > 0 && d.fillAmount > 0) items.push_back(std::move(d));
    }
    // Added after the image of the same object, so the text lies on top of it.
    if (const Text* text = v.object->GetComponent<Text>(); text && text->enabled()) {
      DrawItem d = base;
      d.kind = DrawItem::Kind::kText;
      d.color = text->color;
      d.color.a *= v.alpha;
      d.text = text->text;
      d.fontSize = text->fontSize;
      // Font size 20 on a canvas scaled by 1.5 gives 30 pixels.
      d.fontPixels = static_cast<float>(text->fontSize) * v.scale;
      d.alignment = text->alignment;
      if (d.color.a > 0 && !d.text.empty()) items.push_back(std::move(d));
    }
  });
  return items;
}

}  // namespace pf::ui
