// Scrolled content: the content's rect is placed from the scrollbar's value each frame.
#include "engine/ui/UiTree.h"
#include "platform/Input.h"

namespace pf {

void ScrollContent::LateUpdate() {
  GameObject* contentObject = content.get();
  RectTransform* rt = contentObject ? contentObject->GetComponent<RectTransform>() : nullptr;
  Scrollbar* bar = scrollbar.get();
  const GameObject* root = ui::detail::RootCanvasOf(object());
  if (!rt || !bar || !root) return;
  const float scale = root->GetComponent<Canvas>()->ScaleFactor();
  const UiRect view = ui::ScreenRect(object().handle());
  const UiRect placed = ui::ScreenRect(content);
  if (scale <= 0 || view.height <= 0 || placed.height <= 0) return;

  const float overflow = placed.height - view.height;
  bar->size = mathf::Clamp01(view.height / placed.height);
  if (hideScrollbarWhenFits && bar->object().activeSelf() != (overflow > 0))
    bar->object().SetActive(overflow > 0);
  if (overflow > 0) {
    const float wheel = Input::scrollDelta();
    // The wheel turned up (positive) goes back towards the start of the list.
    if (wheel != 0 && view.Contains(Input::mousePosition()))
      bar->SetValue(bar->value() - wheel * wheelStep * scale / overflow);
  }
  bar->UpdateHandle();

  // Where the content's top edge belongs, in screen pixels (y up).
  const float top = overflow > 0 ? view.y + view.height + bar->value() * overflow
                                 : view.y + (view.height + placed.height) * 0.5f;
  rt->anchoredPosition.y += (top - (placed.y + placed.height)) / scale;
}

}  // namespace pf
