#pragma once
// Value handles to scene objects and their components.
//
// A handle is an index into the object pool plus the generation of the slot; zero is null.
// `valid()` means "set, and its object (or component) still exists". An object marked for
// destruction stays valid until it is freed at the end of the frame; after that every handle to it
// is invalid, and a new object in the same slot gets a new generation. Keep handles, never raw
// pointers, across frames.
#include <cassert>
#include <cstdint>

namespace pf {

class GameObject;
class Component;

class ObjectHandle {
 public:
  constexpr ObjectHandle() = default;
  constexpr ObjectHandle(uint32_t index, uint32_t generation)
      : index_(index), generation_(generation) {}

  bool valid() const { return get() != nullptr; }
  bool null() const { return index_ == 0; }
  // The object, or nullptr when the handle is null or its object is gone.
  GameObject* get() const;
  GameObject* operator->() const {
    GameObject* o = get();
    assert(o && "ObjectHandle: dereferencing an invalid handle");
    return o;
  }
  GameObject& operator*() const { return *operator->(); }
  explicit operator bool() const { return valid(); }
  bool operator==(const ObjectHandle&) const = default;

  uint32_t index() const { return index_; }
  uint32_t generation() const { return generation_; }

 private:
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

namespace detail {
// Finds the component with the given serial on the object, or nullptr.
Component* ResolveComponent(ObjectHandle object, uint32_t serial);
}  // namespace detail

// Untyped part of a component handle; every Ref<T> has this layout.
struct RefBase {
  ObjectHandle object;
  uint32_t serial = 0;
  Component* getBase() const { return detail::ResolveComponent(object, serial); }
  bool operator==(const RefBase&) const = default;
};

// A handle to a component of type T on some scene object.
template <class T>
class Ref : public RefBase {
 public:
  using element_type_tag = T;

  Ref() = default;
  Ref(ObjectHandle o, uint32_t s) : RefBase{o, s} {}
  static Ref From(const T* component);  // defined in Component.h

  T* get() const { return static_cast<T*>(getBase()); }
  bool valid() const { return getBase() != nullptr; }
  explicit operator bool() const { return valid(); }
  T* operator->() const {
    T* c = get();
    assert(c && "Ref: dereferencing an invalid component handle");
    return c;
  }
  T& operator*() const { return *operator->(); }
  ObjectHandle gameObject() const { return object; }
  void reset() { *this = Ref(); }
};

}  // namespace pf
