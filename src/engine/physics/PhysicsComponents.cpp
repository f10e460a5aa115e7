/*
 * Gives the registry the collider, controller and rigidbody component types, one Add call per
 * type.
 */
#include "engine/EngineComponents.h"
#include "platform/Physics.h"

namespace pf {

void RegisterPhysicsComponents(ComponentRegistry& r) {
  r.Add<BoxCollider>();
  r.Add<SphereCollider>();
  r.Add<CapsuleCollider>();
  r.Add<MeshCollider>();
  r.Add<CharacterController>();
  r.Add<Rigidbody>();
}

}  // namespace pf
