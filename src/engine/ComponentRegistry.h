#pragma once
// Component classes by name, for scene files, templates and the scenario driver. Filled once at
// start-up by RegisterAllComponents(); each area lists its own classes in its Register function.
#include <string_view>
#include <vector>

#include "platform/Reflection.h"

namespace pf {

class ComponentRegistry {
 public:
  static ComponentRegistry& Global();

  template <class T>
  bool Add() {
    return Add(TypeOf<T>());
  }
  // False (and logged) when a class of that name is already registered.
  bool Add(const TypeInfo& info);
  const TypeInfo* Find(std::string_view name) const;
  const std::vector<const TypeInfo*>& all() const { return types_; }

 private:
  std::vector<const TypeInfo*> types_;
};

// Each area's list (engine components, then the game's subsystems).
void RegisterEngineComponents(ComponentRegistry& r);    // engine/EngineComponents.cpp
void RegisterUiComponents(ComponentRegistry& r);        // engine/ui/
void RegisterPhysicsComponents(ComponentRegistry& r);   // engine/physics/
void RegisterWorldComponents(ComponentRegistry& r);     // cameras, lights, renderers, animation
void RegisterAudioComponents(ComponentRegistry& r);     // engine/audio/
void RegisterCoreComponents(ComponentRegistry& r);      // core/
void RegisterLevelComponents(ComponentRegistry& r);     // level/
void RegisterWeaponComponents(ComponentRegistry& r);    // weapon/
void RegisterMenuComponents(ComponentRegistry& r);      // menu/
void RegisterAdsComponents(ComponentRegistry& r);       // ads/
void RegisterServicesComponents(ComponentRegistry& r);  // services/

// Registers every list above once (idempotent).
void RegisterAllComponents();

}  // namespace pf
