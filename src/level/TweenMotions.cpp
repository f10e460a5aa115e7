/*
 * Fills in tween arguments in local space and hands each motion to the tweening library, which
 * moves the object from then on.
 */
#include "level/TweenMotions.h"

#include "platform/GameObject.h"
#include "platform/Tween.h"

namespace pf {

void glidemoveup::moveupanddown() {
  tween::TweenArgs args;
  args.y = destpoint;
  args.time = time;
  args.isLocal = true;
  args.easeType = tween::Ease::kLinear;
  args.loopType = tween::Loop::kPingPong;
  tween::MoveTo(gameObject(), args);
}

void glidemove::Start() {
  tween::TweenArgs args;
  args.z = 360;
  // Paced by speed, where the other motions here set a time.
  args.speed = 2;
  args.isLocal = true;
  args.loopType = tween::Loop::kLoop;
  tween::RotateBy(gameObject(), args);
}

void rotate::Start() {
  tween::TweenArgs args;
  args.z = 360;
  args.time = 1;
  args.isLocal = true;
  args.easeType = tween::Ease::kLinear;
  args.loopType = tween::Loop::kPingPong;
  tween::RotateTo(gameObject(), args);
}

void GlideAnimations::OnEnable() {
  // Taken anew at each enable, before the tween moves anything, so OnDisable can restore it.
  startingPosition = object().localPosition();
  moveToCenter();
}

void GlideAnimations::OnDisable() {
  // Stopped first, since a tween still running would pull the object away from the restored
  // position.
  tween::Stop(gameObject());
  object().SetLocalPosition(startingPosition);
}

void GlideAnimations::moveToCenter() {
  tween::TweenArgs args;
  args.Vector(targetPosition);
  args.time = 1.0f;
  args.isLocal = true;
  args.easeType = tween::Ease::kSpring;
  tween::MoveTo(gameObject(), args);
}

}  // namespace pf
