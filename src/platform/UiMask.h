#pragma once
// Clipping and scrolled content: a list longer than its panel shows only the part inside the
// panel and moves with a scrollbar.
//
// RectMask owns nothing but its enabled flag: while it is enabled (and its object active), every
// element below its object is drawn only inside the object's rect and is hit by screen points
// only there; elements wholly outside are left out of the draw list. The object itself is not
// clipped by its own mask. Masks nest (the visible part is the intersection). World-space
// canvases ignore masks. Callbacks: none.
//
// ScrollContent moves `content` vertically inside this object's rect (the viewport) from
// `scrollbar`'s value: 0 puts the content's top edge at the viewport's top, 1 its bottom edge at
// the viewport's bottom, whatever the scrollbar's direction. Content no taller than the viewport
// sits in its middle and the value changes nothing. It also sets the scrollbar's size to the
// visible fraction, turns the mouse wheel over the viewport into scrollbar steps and, with
// `hideScrollbarWhenFits`, shows the scrollbar's object only while there is something to scroll
// (a portrait screen may show the whole list). Only the content's anchoredPosition.y and the
// scrollbar's size, value and active flag are written. Callbacks: LateUpdate, so the position
// follows every change made in the frame's Update (drags, a list's first-frame scroll) before the
// frame is drawn, and a resized screen is seen at once. Invariant: a missing content, scrollbar or
// RectTransform skips the step.
#include "platform/Component.h"
#include "platform/UiControls.h"

namespace pf {

class RectMask final : public Component {
  PF_COMPONENT(RectMask)
 public:
  static void Describe(TypeBuilder<RectMask>&) {}
};

class ScrollContent : public Component {
  PF_COMPONENT(ScrollContent)
 public:
  ObjectHandle content;
  Ref<Scrollbar> scrollbar;
  float wheelStep = 80;  // canvas units per wheel notch
  bool hideScrollbarWhenFits = false;

  void LateUpdate() override;

  static void Describe(TypeBuilder<ScrollContent>& t) {
    t.Field("content", &ScrollContent::content)
        .Field("scrollbar", &ScrollContent::scrollbar)
        .Field("wheelStep", &ScrollContent::wheelStep)
        .Field("hideScrollbarWhenFits", &ScrollContent::hideScrollbarWhenFits);
  }
};

}  // namespace pf
