/*
 * Builds the tween for one leg; its completion calls back by name, so `next` must match an
 * operation registered in Describe.
 */
#include "level/GlideStops.h"

#include "platform/Tween.h"

namespace pf {

void GlideStops::Leg(int stop, const char* next) {
  tween::TweenArgs args;
  (vertical() ? args.y : args.x) = static_cast<float>(stop);
  args.time = timevalue;
  args.isLocal = true;
  args.easeType = tween::Ease::kLinear;
  args.onComplete = next;
  args.onCompleteComponent = type().name;
  tween::MoveTo(gameObject(), args);
}

}  // namespace pf
