// The platform tween functions, each reaching the current world's runner.
#include "engine/tween/TweenRunner.h"
#include "platform/Tween.h"

namespace pf::tween {

// Returns 0 when the runner refuses the tween, because the object is gone or a value is not
// finite; real ids start at 1.
TweenId MoveTo(ObjectHandle object, const TweenArgs& args) {
  return TweenRunner::Get().Add(Kind::kMove, object, args);
}
TweenId RotateTo(ObjectHandle object, const TweenArgs& args) {
  return TweenRunner::Get().Add(Kind::kRotateTo, object, args);
}
TweenId RotateBy(ObjectHandle object, const TweenArgs& args) {
  return TweenRunner::Get().Add(Kind::kRotateBy, object, args);
}
TweenId ShakePosition(ObjectHandle object, const TweenArgs& args) {
  return TweenRunner::Get().Add(Kind::kShake, object, args);
}
// Leaves the object where the tweens had brought it and does not call their completions.
void Stop(ObjectHandle object) {
  TweenRunner::Get().Stop(object);
}
void Stop(TweenId id) {
  TweenRunner::Get().Stop(id);
}
int Count(ObjectHandle object) {
  return TweenRunner::Get().Count(object);
}
// Also false once the object's handle is no longer valid.
bool IsRunning(TweenId id) {
  return TweenRunner::Get().IsRunning(id);
}

}  // namespace pf::tween
