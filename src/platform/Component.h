#pragma once
// Component: a piece of behaviour owned by one scene object.
//
// Lifecycle, in order (the engine calls these; each is optional):
//   Awake      once, when the component first exists in the active hierarchy (at creation, or at
//              the first activation of an object created inactive). Scene loads and Instantiate
//              set every field before any Awake of the new objects runs.
//   OnEnable   after Awake, and each time the component becomes active and enabled.
//   Start      once, before its first Update, in the first start pass after it became active
//              (start passes: the beginning of the per-frame step, after the per-frame steps and
//              after the routine pass).
//   Update / LateUpdate   every frame while active and enabled.
//   FixedUpdate           every physics step while active and enabled.
//   OnGUI                 the immediate-mode interface pass (layout then repaint event).
//   OnApplicationPause / OnApplicationFocus   platform events, delivered at the start of a frame.
//   OnDisable  when it leaves the active-and-enabled state (also before OnDestroy).
//   OnDestroy  when its object is freed at the end of the frame it was destroyed in.
// A component of an object marked for destruction receives no further callbacks but OnDisable and
// OnDestroy. Static registration fields (`instance`, `share`) hold Ref<T> handles, which become
// invalid once the component is freed; see ComponentLifetime tests.
#include <string>
#include <string_view>

#include "platform/GuiEvent.h"
#include "platform/Handle.h"
#include "platform/Reflection.h"
#include "platform/Routine.h"

namespace pf {

struct Collision;

class Component {
 public:
  virtual ~Component() = default;
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  virtual const TypeInfo& type() const = 0;
  // A component class without fields or operations inherits this empty table.
  template <class B>
  static void Describe(B&) {}

  ObjectHandle gameObject() const { return object_; }
  // The owning object; always valid while the component receives callbacks.
  GameObject& object() const;
  uint32_t serial() const { return serial_; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // Routines owned by this component.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnGUI(GuiEvent&) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Physics notifications (bodies of this object touched another collider) and the pointer pressed
  // over this object's collider.
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnMouseDown() {}

 private:
  friend class World;
  friend class GameObject;
  ObjectHandle object_;
  uint32_t serial_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;   // Awake ran and OnEnable is the last enable callback delivered
  bool dead_ = false;   // marked for destruction
  bool freed_ = false;  // its object has left the pool
};

template <class T>
Ref<T> Ref<T>::From(const T* component) {
  if (!component) return {};
  return Ref<T>(component->gameObject(), component->serial());
}

template <class T>
Ref<T> RefTo(const T* component) {
  return Ref<T>::From(component);
}

}  // namespace pf
