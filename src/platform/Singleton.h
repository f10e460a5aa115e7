#pragma once
// Components that exist once per run: the first copy registers itself and is kept across scene
// loads; a copy made when its scene is entered again destroys its own object at creation.
#include "platform/Component.h"
#include "platform/Scene.h"

namespace pf {

// Called at creation. True when `self` is the registered instance (registered now or before);
// false when another live instance exists, in which case `self`'s object is destroyed and the
// caller stops.
template <class T>
bool KeepFirstInstance(Ref<T>& instance, T* self) {
  if (instance.valid() && instance.get() != self) {
    scene::Destroy(self->gameObject());
    return false;
  }
  instance = RefTo(self);
  scene::DontDestroyOnLoad(self->gameObject());
  return true;
}

}  // namespace pf
