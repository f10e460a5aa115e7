#pragma once
// Physics as the components see it: colliders, rigid bodies, the character controller, ray casts,
// collision notifications and the gravity vector.
//
// Colliders follow their object's world pose and lossy scale at every physics step (and before the
// first query after a step, a frame, or an added or removed collider); a collider carries its
// object's tag and layer. A Rigidbody simulates its object: the colliders on the same object are
// its shape, and its object's transform follows the body after every step. Colliders on other
// objects (children included) are separate fixed shapes that follow their own transforms.
// Moving an object by its transform between steps is seen by the next step or query; within one
// frame phase, call physics::SyncTransforms() to make the queries see a move at once.
//
// Without a physics backend the queries find nothing and bodies do not move.
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"

namespace pf {

class Collider;
class Rigidbody;

// --- layers: 0..31; a mask has bit (1 << layer) set for every layer a query may hit.
namespace physics {
inline constexpr int kAllLayers = -1;
constexpr int LayerBit(int layer) {
  return static_cast<int>(1u << (layer & 31));
}
constexpr int AllLayersExcept(std::initializer_list<int> layers) {
  unsigned mask = ~0u;
  for (int l : layers) mask &= ~(1u << (l & 31));
  return static_cast<int>(mask);
}
}  // namespace physics

struct RaycastHit {
  Collider* collider = nullptr;  // valid until the end of the frame; keep Ref<Collider> beyond
  ObjectHandle gameObject;       // the collider's object
  Vec3 point;
  Vec3 normal;
  float distance = 0;  // from the ray's origin
};

// What OnCollisionEnter receives: the other side of a contact that began in the last step.
struct Collision {
  ObjectHandle gameObject;  // the other collider's object
  Ref<Collider> collider;   // the other collider
  Vec3 point;               // a contact point, world space
  Vec3 normal;              // contact normal, pointing from the other collider towards this one
  Vec3 relativeVelocity;    // the other's velocity minus this one's, just before the step
};

// World-space box a collider is tested through: a ray can only hit a collider inside its bounds.
struct ColliderBounds {
  Collider* collider = nullptr;  // valid until the end of the frame
  ObjectHandle gameObject;
  Vec3 min, max;
};

namespace physics {
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The nearest hit along the ray within maxDistance on the layers of layerMask; false when none (or
// when direction is zero or maxDistance not positive). hit may be null.
bool Raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfinity, int layerMask = kAllLayers,
             RaycastHit* hit = nullptr);
// Every hit along the ray, in the order the physics library reports them (not sorted by
// distance; sort them where order matters). One hit per collider.
std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                   int layerMask = kAllLayers);
// Same, into out (cleared first) so repeated casts reuse its storage; returns the hit count.
int RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
               std::vector<RaycastHit>* out);
// Colliders on the layers of layerMask whose bounds overlap the box [min, max]; out is cleared.
int OverlapBounds(Vec3 min, Vec3 max, int layerMask, std::vector<ColliderBounds>* out);

Vec3 gravity();  // (0, -9.81, 0) unless set
void SetGravity(Vec3 g);
// Pushes every collider's and body's current transform to the physics world now.
void SyncTransforms();
}  // namespace physics

// --- colliders. The component's enabled flag switches the collider on and off.
class Collider : public Component {
  PF_COMPONENT(Collider)
 public:
  bool isTrigger = false;  // hit by ray casts, but pushes nothing and sends no collision calls
  Vec3 center;             // in the object's local space

  // The enabled body on the same object, or nullptr.
  Rigidbody* attachedRigidbody() const;
  // The object's tag and layer, as ray casts and layer masks see them.
  const std::string& tag() const { return object().tag(); }
  bool CompareTag(std::string_view t) const { return object().CompareTag(t); }
  int layer() const { return object().layer(); }

  static void Describe(TypeBuilder<Collider>& t) {
    t.Field("isTrigger", &Collider::isTrigger).Field("center", &Collider::center);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

class BoxCollider : public Collider {
  PF_COMPONENT(BoxCollider)
 public:
  Vec3 size{1, 1, 1};
  static void Describe(TypeBuilder<BoxCollider>& t) {
    t.Inherit<Collider>().Field("size", &BoxCollider::size);
  }
};

class SphereCollider : public Collider {
  PF_COMPONENT(SphereCollider)
 public:
  float radius = 0.5f;  // scaled by the largest axis of the lossy scale
  static void Describe(TypeBuilder<SphereCollider>& t) {
    t.Inherit<Collider>().Field("radius", &SphereCollider::radius);
  }
};

class CapsuleCollider : public Collider {
  PF_COMPONENT(CapsuleCollider)
 public:
  float radius = 0.5f;
  float height = 2.0f;  // end to end, caps included
  int direction = 1;    // axis of the capsule: 0 x, 1 y, 2 z
  static void Describe(TypeBuilder<CapsuleCollider>& t) {
    t.Inherit<Collider>()
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
  }
};

// Fixed scenery: a triangle list (every three points one triangle, object space) or, when
// `triangles` is empty, a generated mesh by name: "Plane" (10 x 10 in x-z, facing up), "Quad"
// (1 x 1 in x-y, facing -z) or "Cube" (1 x 1 x 1). On an object with a Rigidbody it takes part in
// ray casts only. The triangles are read when the collider is enabled or the scale changes.
class MeshCollider : public Collider {
  PF_COMPONENT(MeshCollider)
 public:
  std::vector<Vec3> triangles;
  std::string mesh;
  static void Describe(TypeBuilder<MeshCollider>& t) {
    t.Inherit<Collider>()
        .Field("triangles", &MeshCollider::triangles)
        .Field("mesh", &MeshCollider::mesh);
  }
};

// A walking body: an upright capsule moved only by Move, sliding along what it touches.
class CharacterController : public Collider {
  PF_COMPONENT(CharacterController)
 public:
  float radius = 0.5f;
  float height = 2.0f;
  float skinWidth = 0.02f;  // gap kept to what it touches

  // Moves by delta (world space), stopping at and sliding along colliders.
  void Move(Vec3 delta);
  // The displacement of the last Move divided by the frame time of that Move.
  Vec3 velocity() const { return velocity_; }
  // The last Move touched something below the capsule.
  bool isGrounded() const { return grounded_; }

  static void Describe(TypeBuilder<CharacterController>& t) {
    t.Inherit<Collider>()
        .Field("radius", &CharacterController::radius)
        .Field("height", &CharacterController::height)
        .Field("skinWidth", &CharacterController::skinWidth);
  }

 private:
  Vec3 velocity_;
  bool grounded_ = false;
};

// --- rigid bodies
enum class ForceMode {
  kForce,           // mass * distance / s², over the next step
  kAcceleration,    // distance / s², over the next step, whatever the mass
  kImpulse,         // mass * distance / s, at once
  kVelocityChange,  // distance / s, at once, whatever the mass
};

namespace RigidbodyConstraints {
inline constexpr int kNone = 0;
inline constexpr int kFreezeRotationX = 1, kFreezeRotationY = 2, kFreezeRotationZ = 4;
inline constexpr int kFreezeRotation = 7;
inline constexpr int kFreezePositionX = 8, kFreezePositionY = 16, kFreezePositionZ = 32;
inline constexpr int kFreezePosition = 56;
}  // namespace RigidbodyConstraints

class BodySync;

// Fields are read at every step: set them directly (velocity, mass ...). velocity and
// angularVelocity are written back after every step.
class Rigidbody : public Component {
  PF_COMPONENT(Rigidbody)
 public:
  float mass = 1.0f;
  float drag = 0.0f;  // linear slow-down per second: v /= 1 + drag * step
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;  // follows its transform; pushes others, is not pushed
  int constraints = RigidbodyConstraints::kNone;
  Vec3 velocity;
  Vec3 angularVelocity;  // degrees per second, world axes

  void AddForce(Vec3 force, ForceMode mode = ForceMode::kForce);
  // kForce and kImpulse take a torque (newton metres, radians): the impulse is applied at the start
  // of the next step, as it needs the inertia. kAcceleration and kVelocityChange take degrees per
  // second squared and degrees per second.
  void AddTorque(Vec3 torque, ForceMode mode = ForceMode::kForce);
  bool freezeRotation() const {
    return (constraints & RigidbodyConstraints::kFreezeRotation) ==
           RigidbodyConstraints::kFreezeRotation;
  }
  void SetFreezeRotation(bool freeze);

  static void Describe(TypeBuilder<Rigidbody>& t) {
    t.Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("constraints", &Rigidbody::constraints)
        .Field("velocity", &Rigidbody::velocity)
        .Field("angularVelocity", &Rigidbody::angularVelocity);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class BodySync;
  Vec3 pendingForce_;   // world force for the next step
  Vec3 pendingTorque_;  // world torque for the next step
  Vec3 pendingTorqueImpulse_;
};

}  // namespace pf
