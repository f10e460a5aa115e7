#pragma once
// Creating, copying, finding and destroying scene objects, and loading scenes.
//
// Timing rules (the frame's order is written once in engine/World.cpp):
// - CreateObject / AddComponent outside a scene build join the world at once: Awake and OnEnable
//   run inside AddComponent when the object is active in the hierarchy.
// - Instantiate copies an object tree with its components and declared field values; references
//   inside the copied tree are remapped to the copy. Every field is set before the copies' Awake.
// - Destroy marks at once (no more callbacks, routines stop) and frees at the end of the frame;
//   a delay counts game time. Destroying twice is harmless.
// - LoadScene during a frame happens at the end of that frame: objects that do not survive are
//   destroyed, then the new scene's objects are created and awoken. Start follows next frame.
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/GameObject.h"

namespace pf::scene {

ObjectHandle CreateObject(std::string name, ObjectHandle parent = {});
ObjectHandle Instantiate(ObjectHandle original);
ObjectHandle Instantiate(ObjectHandle original, Vec3 position, Quat rotation,
                         ObjectHandle parent = {});
void Destroy(ObjectHandle object, float delaySeconds = 0.0f);
// Keeps the object's root (and its tree) alive across scene loads.
void DontDestroyOnLoad(ObjectHandle object);

// An active object by path from a root ("Canvas/Panel/Button") or, without '/', by name.
ObjectHandle Find(std::string_view pathOrName);
// Same, including inactive objects.
ObjectHandle FindIncludingInactive(std::string_view pathOrName);
std::vector<ObjectHandle> Roots();

// Visits every component (of active objects, unless includeInactive) in creation order until fn
// returns false.
void ForEachComponent(const std::function<bool(Component&)>& fn, bool includeInactive = false);
// The same over the components whose class `classMatches` accepts (asked of one component of each
// class), without visiting the others. With a `classKey` (the same address for the same
// question, see kClassKey) the world remembers each class's answer and asks only of new classes.
void ForEachComponentOfClass(const std::function<bool(const Component&)>& classMatches,
                             const std::function<bool(Component&)>& fn,
                             bool includeInactive = false, const void* classKey = nullptr);
template <class T>
bool IsOfClass(const Component& c) {
  if constexpr (std::is_base_of_v<T, Component>) {
    return true;
  } else {
    return dynamic_cast<const T*>(&c) != nullptr;
  }
}
// One address per class T: the key of the question "is it a T" (IsOfClass<T>).
template <class T>
inline constexpr char kClassKey = 0;
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  T* found = nullptr;
  ForEachComponentOfClass(
      IsOfClass<T>,
      [&](Component& c) {
        found = static_cast<T*>(&c);
        return false;
      },
      includeInactive, &kClassKey<T>);
  return found;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  ForEachComponentOfClass(
      IsOfClass<T>,
      [&](Component& c) {
        out.push_back(static_cast<T*>(&c));
        return true;
      },
      includeInactive, &kClassKey<T>);
  return out;
}

// Scenes by build index or name. Unknown scenes are logged as errors and ignored.
void LoadScene(int buildIndex);
void LoadScene(std::string_view name);
int ActiveSceneIndex();
std::string ActiveSceneName();

}  // namespace pf::scene
