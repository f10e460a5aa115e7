#pragma once
// PersistentSingleton: keeps the first `bg` object (the background music) alive for the whole run.
// Owns: nothing; `bg` is a scene reference. Callbacks: Awake.
// Invariant: at most one registered instance; a copy made by re-entering the main menu destroys its
// own `bg` object at creation, so exactly one music object exists while the game runs. The
// registration needs no reset between worlds: a handle from an earlier world resolves to nothing.
#include "platform/Component.h"
#include "platform/GameObject.h"

namespace pf {

class PersistentSingleton : public Component {
  PF_COMPONENT(PersistentSingleton)
 public:
  ObjectHandle bg;

  static Ref<PersistentSingleton> Instance() { return instance; }

  void Awake() override;

  static void Describe(TypeBuilder<PersistentSingleton>& t) {
    t.Field("bg", &PersistentSingleton::bg);
  }

 private:
  static inline Ref<PersistentSingleton> instance;
};

}  // namespace pf
