/*
 * Copies the collected UI elements, less those in world space, into UiPaint items in the order
 * given, settling fallbacks so that the painter need not.
 */
#include "engine/backends/imgui/UiGather.h"

#include "platform/UI.h"

namespace pf::desktop {

std::vector<UiPaint> GatherUi() {
  std::vector<UiPaint> out;
  for (const ui::DrawItem& d : ui::CollectDrawItems()) {
    if (d.renderMode == RenderMode::kWorldSpace) continue;
    UiPaint p;
    p.kind = d.kind == ui::DrawItem::Kind::kText ? UiPaint::Kind::kText : UiPaint::Kind::kImage;
    p.rect = d.rect;
    p.clipped = d.clipped;
    p.clip = d.clip;
    p.color = d.color;
    // A sprite name wins over a texture name.
    p.texture = d.sprite.empty() ? d.texture : d.sprite;
    p.imageType = d.fillAmount < 1.0f ? ImageType::kFilled : ImageType::kSimple;
    p.fillAmount = d.fillAmount;
    p.fillMethod = d.fillMethod;
    p.fillOrigin = d.fillOrigin;
    p.fillClockwise = d.fillClockwise;
    p.text = d.text;
    // Without a positive pixel size the nominal font size is used.
    p.fontPixels = d.fontPixels > 0 ? d.fontPixels : static_cast<float>(d.fontSize);
    p.alignment = d.alignment;
    out.push_back(std::move(p));
  }
  return out;
}

}  // namespace pf::desktop
