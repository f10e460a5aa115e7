#pragma once
// Camera: a perspective view from its object's position along its forward axis, drawn full screen
// by the desktop front end; headless runs keep it as data and use its projections.
//
// Owns: its view settings only. Uses no callbacks. Invariants: the projection always uses the
// screen size of the world's device facts at the moment of the call; `aspect()` is that screen's
// width over height unless SetAspect fixed it. Screen points are pixels, origin bottom-left, y up;
// viewport points run 0..1 over the screen; the z of a screen or viewport point is the distance in
// front of the camera along its forward axis.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace pf {

struct Ray {
  Vec3 origin;
  Vec3 direction;  // unit length
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// What a camera does to the screen before it draws; an int field (scene files give the number).
struct CameraClearFlags {
  enum Value : int { kSkybox = 1, kSolidColor = 2, kDepth = 3, kNothing = 4 };
};

class Camera final : public Component {
  PF_COMPONENT(Camera)
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  float depth = 0.0f;                             // drawing order: larger draws later, on top
  Color backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};  // clear colour
  // A camera drawn over another (the gun's own) keeps the picture and clears depth only.
  int clearFlags = CameraClearFlags::kSkybox;
  int cullingMask = -1;  // bit n set: objects on layer n are drawn

  static void Describe(TypeBuilder<Camera>& t) {
    t.Field("fieldOfView", &Camera::fieldOfView)
        .Field("aspect", &Camera::aspect_)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("depth", &Camera::depth)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("cullingMask", &Camera::cullingMask);
  }

  // Width over height of the view.
  float aspect() const;
  // Fixes the aspect; 0 or less goes back to following the screen.
  void SetAspect(float aspect) { aspect_ = aspect > 0 ? aspect : 0.0f; }
  void ResetAspect() { aspect_ = 0.0f; }
  int pixelWidth() const;
  int pixelHeight() const;

  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;  // z: distance in front (negative behind)
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ScreenToViewportPoint(Vec3 screen) const;
  Vec3 ViewportToScreenPoint(Vec3 viewport) const;
  // From the near plane through the screen point, into the scene.
  Ray ScreenPointToRay(Vec3 screen) const;
  Ray ViewportPointToRay(Vec3 viewport) const;

  // The first enabled camera on an active object tagged "MainCamera", or nullptr.
  static Camera* main();
  // Every camera on an active object, enabled or not, in creation order: what a camera takeover
  // switches off and later restores.
  static std::vector<Camera*> allCameras();

 private:
  float aspect_ = 0.0f;  // 0: follow the screen
};

}  // namespace pf
