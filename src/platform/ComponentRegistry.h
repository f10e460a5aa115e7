#pragma once
// Component classes by name, for scene files, templates and the scenario driver. Each engine has
// one registry: the engine lists its own classes, then the game's lists from the engine's
// definition add theirs.
#include <string_view>
#include <vector>

#include "platform/Reflection.h"

namespace pf {

class ComponentRegistry {
 public:
  // The current engine's registry.
  static ComponentRegistry& Current();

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

}  // namespace pf
