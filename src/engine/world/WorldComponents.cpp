/*
 * Adds the camera, light, drawing and animation component classes to the registry the caller
 * passes in.
 */
#include "engine/EngineComponents.h"
#include "platform/Animation.h"
#include "platform/Camera.h"
#include "platform/Render.h"

namespace pf {

void RegisterWorldComponents(ComponentRegistry& r) {
  r.Add<Camera>();
  r.Add<Light>();
  r.Add<MeshRenderer>();
  r.Add<LineRenderer>();
  r.Add<Animation>();
  r.Add<Animator>();
}

}  // namespace pf
