#pragma once
// The parsed form of scene and template files: an object tree with templates already expanded, so
// validation and building walk one tree. Field values stay JSON until they are checked and written.
//
// Owns: nothing outside itself (plain values). Invariants: once a tree is complete it is never
// changed, so node addresses are stable keys for the build step.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Reflection.h"

namespace pf::scenefile {

// One problem found in a file: printed as "file: object path: Class.field: message".
struct SceneError {
  std::string file;
  std::string objectPath;
  std::string field;
  std::string message;
  std::string ToString() const;
};

using ErrorList = std::vector<SceneError>;

struct FieldValue {
  const FieldInfo* field = nullptr;
  nlohmann::json value;
  std::string file;  // the file the value was written in
  // How many levels up from the object carrying the component "./" paths start; -1 when the value
  // was written outside any template, where "./" means nothing.
  int scopeUp = -1;
};

struct ComponentSpec {
  const TypeInfo* type = nullptr;
  bool enabled = true;
  std::vector<FieldValue> fields;
  std::string file;  // the file that added the component
};

struct NodeSpec {
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  bool active = true;
  Vec3 position;
  Vec3 eulerDegrees;
  Vec3 scale{1, 1, 1};
  std::vector<ComponentSpec> components;
  std::vector<NodeSpec> children;
};

}  // namespace pf::scenefile
