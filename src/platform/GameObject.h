#pragma once
// GameObject: one node of the scene tree. It owns its components and its transform (local
// position, rotation and scale relative to its parent). Objects live in the world's slot pool and
// are reached through ObjectHandle; see Handle.h for the validity rules and Scene.h for creating,
// instantiating and destroying them.
//
// Invariants: children are ordered (child by index); a child's activeInHierarchy is its own
// activeSelf and its parent's activeInHierarchy; every component's object() is this object.
#include <cassert>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Reflection.h"

namespace pf {

class GameObject {
 public:
  explicit GameObject(std::string name) : name_(std::move(name)) {}
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  ObjectHandle handle() const { return handle_; }

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void SetLayer(int layer);  // 0..31

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  // Marked for destruction (it still exists until the end of the frame).
  bool destroyed() const { return dead_; }
  int sceneIndex() const { return sceneIndex_; }  // -1: survives scene loads

  // Hierarchy.
  ObjectHandle parent() const { return parent_; }
  void SetParent(ObjectHandle parent, bool worldPositionStays = true);
  size_t childCount() const { return children_.size(); }
  ObjectHandle GetChild(size_t index) const;
  const std::vector<ObjectHandle>& children() const { return children_; }
  size_t siblingIndex() const;
  // Descendant by a path of child names separated by '/', e.g. "Panel/Button".
  ObjectHandle Find(std::string_view path) const;
  ObjectHandle root() const;
  // Names from the root, separated by '/'.
  std::string Path() const;

  // Transform.
  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    Moved();
  }
  Quat localRotation() const { return localRotation_; }
  void SetLocalRotation(Quat q) {
    localRotation_ = q.Normalized();
    Moved();
  }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) {
    localScale_ = s;
    Moved();
  }
  Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vec3 e) {
    localRotation_ = Quat::Euler(e);
    Moved();
  }

  Vec3 position() const;
  void SetPosition(Vec3 p);
  Quat rotation() const;
  void SetRotation(Quat q);
  Vec3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }
  // Product of the scales up the hierarchy (exact for uniform scales).
  Vec3 lossyScale() const;

  Vec3 forward() const { return rotation() * Vec3::Forward(); }
  Vec3 right() const { return rotation() * Vec3::Right(); }
  Vec3 up() const { return rotation() * Vec3::Up(); }
  void LookAt(Vec3 worldTarget, Vec3 worldUp = Vec3::Up());
  void Translate(Vec3 delta, bool worldSpace = false);
  void Rotate(Vec3 eulerDegrees, bool worldSpace = false);

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const { return Quat::Inverse(rotation()) * world; }

  // Components.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  Component* AddComponent(std::unique_ptr<Component> component);
  template <class T>
  T* AddComponent() {
    auto* added = static_cast<T*>(AddComponent(std::make_unique<T>()));
    // Its type table says which callbacks it overrides; a class without its own table would be
    // taken for its base.
    assert(&added->type() == &TypeOf<T>() && "AddComponent: the class lacks PF_COMPONENT");
    return added;
  }
  // The first component of the type (or derived from it), or nullptr. A final class is found by
  // its type table alone: nothing derives from it, and every component of it has its own table.
  template <class T>
  T* GetComponent() const {
    if constexpr (std::is_final_v<T>) {
      static_assert(std::is_same_v<decltype(&T::type), const TypeInfo& (T::*)() const>,
                    "GetComponent: a final class needs its own PF_COMPONENT");
      const TypeInfo& type = TypeOf<T>();
      for (const auto& c : components_)
        if (&c->type() == &type) return static_cast<T*>(c.get());
    } else {
      for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  Ref<T> GetRef() const {
    return Ref<T>::From(GetComponent<T>());
  }
  Component* GetComponentByName(std::string_view typeName) const;
  // This object first, then its descendants depth-first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    VisitTree(includeInactive, [&](Component& c) {
      if (!found) found = dynamic_cast<T*>(&c);
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    VisitTree(includeInactive, [&](Component& c) {
      if (auto* t = dynamic_cast<T*>(&c)) out.push_back(t);
      return true;
    });
    return out;
  }
  // This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_.get())
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }

  // Named messages: every component of the object (SendMessage) or of the object and each of its
  // ancestors (SendMessageUpwards) that has an operation of that name is called. No receiver is
  // fine. Returns the number of receivers.
  int SendMessage(std::string_view op, const MessageArg& arg = {});
  int SendMessageUpwards(std::string_view op, const MessageArg& arg = {});

 private:
  friend class World;
  // Visits components of this subtree in depth-first order until fn returns false.
  bool VisitTree(bool includeInactive, const std::function<bool(Component&)>& fn) const;
  // Tells the world that its pose (or its layer) changed, so what follows it (the physics
  // device's colliders) updates this object and its subtree only.
  void Moved();

  ObjectHandle handle_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // set by the world when the object joins
  bool dead_ = false;
  bool joined_ = false;         // false while a scene or template copy is being built
  bool moveNoted_ = false;      // in the world's list of moved objects
  uint64_t creationOrder_ = 0;  // roots are listed in creation order, whatever slot they got
  int sceneIndex_ = 0;
  ObjectHandle parent_;
  std::vector<ObjectHandle> children_;
  Vec3 localPosition_;
  Quat localRotation_;
  Vec3 localScale_{1, 1, 1};
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace pf
