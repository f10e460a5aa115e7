/*
 * Keeps component types in registration order and finds them by a linear search on their names.
 * Current needs an engine to exist.
 */
#include "platform/ComponentRegistry.h"

#include "engine/Engine.h"
#include "platform/Log.h"

namespace pf {

ComponentRegistry& ComponentRegistry::Current() {
  return Engine::Get().registry();
}

bool ComponentRegistry::Add(const TypeInfo& info) {
  for (const TypeInfo* t : types_) {
    if (t == &info) return true;  // the same class listed twice is harmless
    if (t->name == info.name) {
      log::Error("Component class '" + info.name + "' is registered twice");
      return false;
    }
  }
  // Only the address is stored, so the TypeInfo must outlive the registry.
  types_.push_back(&info);
  return true;
}

const TypeInfo* ComponentRegistry::Find(std::string_view name) const {
  for (const TypeInfo* t : types_)
    if (t->name == name) return t;
  return nullptr;
}

}  // namespace pf
