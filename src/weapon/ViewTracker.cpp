/*
 * Turns the player's view onto a point and keeps it on a moving object. The target's text is
 * resolved anew on each step, so when a field takes a new object the view goes over to it. The
 * step adds lead and height to the object's position and hands that point to the aiming code,
 * which writes the view controller's angles. Without an object or a view controller the step fails
 * and the tracker switches itself off.
 */
#include "weapon/ViewTracker.h"

#include <cmath>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/ScenarioVerbs.h"
#include "platform/Scene.h"
#include "weapon/AS_Bullet.h"
#include "weapon/FPSController.h"
#include "weapon/Gun.h"

namespace pf {

namespace {
constexpr float kGravity = 9.81f;

// The bullet's speed, from the scene's gun and its bullet template; 0 when there is none.
float MuzzleVelocity() {
  const Gun* gun = scene::FindObjectOfType<Gun>();
  const GameObject* bullet = gun ? gun->Bullets.get() : nullptr;
  const AS_Bullet* b = bullet ? bullet->GetComponent<AS_Bullet>() : nullptr;
  return b ? b->MuzzleVelocity : 0.0f;
}
}  // namespace

ObjectHandle ViewTracker::Resolve(const std::string& spec) {
  const size_t colon = spec.find(':');
  if (colon == std::string::npos) return scenario::FindScriptObject(spec);
  ObjectHandle holder = scenario::FindScriptObject(spec.substr(0, colon));
  const std::string rest = spec.substr(colon + 1);
  const size_t dot = rest.find('.');
  if (!holder.valid() || dot == std::string::npos) return {};
  // The search starts at the dot, so "Spawner:Wave.current/Head" gives holder Spawner, class Wave,
  // field current and child Head.
  const size_t slash = rest.find('/', dot);
  const std::string field =
      rest.substr(dot + 1, slash == std::string::npos ? std::string::npos : slash - dot - 1);
  Component* c = holder->GetComponentByName(rest.substr(0, dot));
  const FieldInfo* f = c ? c->type().FindField(field) : nullptr;
  if (!f || f->kind != FieldKind::kObject || f->isList) return {};
  const ObjectHandle held = *static_cast<const ObjectHandle*>(f->address(*c));
  if (!held.valid() || slash == std::string::npos) return held;
  return held->Find(rest.substr(slash + 1));
}

bool ViewTracker::AimView(Vec3 point, bool snap) {
  auto* view = scene::FindObjectOfType<FPSController>();
  if (!view) return false;
  // The bullet leaves the view camera, which rests above the player's body (the standing bob), so
  // the line to the target starts there; the view controller's object gives the turn.
  const GameObject& body = view->object();
  const Camera* camera = view->FPSCamera.get();
  const Vec3 eye = camera ? camera->object().position() : body.position();
  const Vec3 to = point - eye;
  const Vec3 look = body.forward();
  auto yawOf = [](Vec3 v) { return std::atan2(v.x, v.z) * kRad2Deg; };
  auto pitchOf = [](Vec3 v) {
    return std::atan2(v.y, std::sqrt(v.x * v.x + v.z * v.z)) * kRad2Deg;
  };
  // Each goal is the controller's own angle plus the turn still needed. DeltaAngle takes the short
  // way round: from yaw 350 to yaw 10 it adds 20, not -340.
  view->rotationXtemp = view->rotationX + mathf::DeltaAngle(yawOf(look), yawOf(to));
  view->rotationYtemp = view->rotationY + (pitchOf(to) - pitchOf(look));
  if (snap) {
    view->rotationX = view->rotationXtemp;
    view->rotationY = view->rotationYtemp;
  }
  return true;
}

void ViewTracker::LateUpdate() {
  if (!Step()) SetEnabled(false);
}

bool ViewTracker::Step() {
  const ObjectHandle o = Resolve(target);
  if (!o.valid() || o->destroyed()) return false;
  const Vec3 now = o->position();
  // A new tracker has no earlier position, so its first step has no lead. Later, a target moving
  // 0.1 units a frame is led by 0.7.
  const Vec3 step = last_ ? now - *last_ : Vec3{};
  last_ = now;
  float up = holdUp;
  if (holdForDrop) {
    const float speed = MuzzleVelocity();
    const float flight = speed > 0 ? Vec3::Distance(now, object().position()) / speed : 0.0f;
    // The fall over the flight time replaces holdUp: 100 units at 200 units a second take 0.5 s,
    // which gives about 1.23 units. An unknown speed gives no hold-over.
    up = 0.5f * kGravity * flight * flight;
  }
  return AimView(now + step * static_cast<float>(kLeadFrames) + Vec3{0, up, 0}, true);
}

}  // namespace pf
