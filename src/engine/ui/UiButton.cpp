/*
 * Runs a button's click bindings and finds the image that its state colours tint.
 */
#include "platform/GameObject.h"
#include "platform/UI.h"

namespace pf {

void Button::InvokeClick() {
  // A copy, so a handler may change onClick during the loop.
  const std::vector<EventBinding> bindings = onClick;
  for (const EventBinding& b : bindings)
    if (!b.target.null()) Invoke(b);
}

Image* Button::TintedImage() const {
  if (Image* target = targetGraphic.get()) return target;
  return object().GetComponent<Image>();
}

}  // namespace pf
