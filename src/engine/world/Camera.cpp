// Perspective projection for a left-handed, y-up, z-forward view: a view-space point (x, y, z) at
// distance z maps to viewport ((x / (z * halfWidth) + 1) / 2, (y / (z * halfHeight) + 1) / 2), with
// halfHeight = tan(fieldOfView / 2) and halfWidth = halfHeight * aspect.
#include "platform/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace pf {

namespace {
constexpr float kMinDepth = 1e-6f;

// The screen size, never zero, so a device that reports nothing still projects finitely.
int ScreenWidth() {
  return std::max(1, Device().screenWidth);
}
int ScreenHeight() {
  return std::max(1, Device().screenHeight);
}

float HalfHeight(float fieldOfViewDegrees) {
  float fov = mathf::Clamp(fieldOfViewDegrees, 0.01f, 179.0f);
  return std::tan(fov * 0.5f * kDeg2Rad);
}
}  // namespace

float Camera::aspect() const {
  if (aspect_ > 0) return aspect_;
  return static_cast<float>(ScreenWidth()) / static_cast<float>(ScreenHeight());
}

int Camera::pixelWidth() const {
  return ScreenWidth();
}
int Camera::pixelHeight() const {
  return ScreenHeight();
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
  return {screen.x / static_cast<float>(ScreenWidth()),
          screen.y / static_cast<float>(ScreenHeight()), screen.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
  return {viewport.x * static_cast<float>(ScreenWidth()),
          viewport.y * static_cast<float>(ScreenHeight()), viewport.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
  float halfH = HalfHeight(fieldOfView);
  float halfW = halfH * aspect();
  float d = viewport.z;
  Vec3 view{(viewport.x * 2.0f - 1.0f) * halfW * d, (viewport.y * 2.0f - 1.0f) * halfH * d, d};
  const GameObject& o = object();
  return o.position() + o.rotation() * view;
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  const GameObject& o = object();
  Vec3 view = Quat::Inverse(o.rotation()) * (world - o.position());
  float halfH = HalfHeight(fieldOfView);
  float halfW = halfH * aspect();
  // A point on the camera's own plane has no projection; keep the sign so "behind" stays behind.
  float d = std::fabs(view.z) < kMinDepth ? (view.z < 0 ? -kMinDepth : kMinDepth) : view.z;
  return {(view.x / (d * halfW) + 1.0f) * 0.5f, (view.y / (d * halfH) + 1.0f) * 0.5f, view.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Ray Camera::ViewportPointToRay(Vec3 viewport) const {
  float nearDistance = std::max(nearClipPlane, kMinDepth);
  Vec3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, nearDistance});
  Vec3 direction = (onNear - object().position()).Normalized();
  return {onNear, direction};
}

Ray Camera::ScreenPointToRay(Vec3 screen) const {
  return ViewportPointToRay(ScreenToViewportPoint(screen));
}

Camera* Camera::main() {
  Camera* found = nullptr;
  scene::ForEachComponentOfClass(
      scene::IsOfClass<Camera>,
      [&](Component& c) {
        auto* cam = static_cast<Camera*>(&c);
        if (cam->enabled() && !cam->object().destroyed() && cam->object().CompareTag("MainCamera"))
          found = cam;
        return found == nullptr;
      },
      false, &scene::kClassKey<Camera>);
  return found;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  scene::ForEachComponentOfClass(
      scene::IsOfClass<Camera>,
      [&](Component& c) {
        if (!c.object().destroyed()) out.push_back(static_cast<Camera*>(&c));
        return true;
      },
      false, &scene::kClassKey<Camera>);
  return out;
}

}  // namespace pf
