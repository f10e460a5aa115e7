#pragma once
// FieldChecker: checks field values against their class's field table and writes them into
// components. Both steps go through the same code, so what validation accepts is exactly what the
// build writes.
//
// Owns: one throwaway instance per component class, used only to ask a reference field's
// `accepts` whether a class is of the field's type. Uses the template library for
// {"template": name} values. Invariants: check mode never touches the world; write mode runs only
// on trees that passed the check, with every object and component already created.
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/scenefile/SceneModel.h"
#include "platform/Component.h"

namespace pf::scenefile {

class TemplateLibrary;

// Where the build put each node of the trees: its object and its components in file order.
struct BuildMap {
  std::unordered_map<const NodeSpec*, ObjectHandle> objects;
  std::unordered_map<const NodeSpec*, std::vector<Component*>> components;
};

// A plain field value (not a reference or a binding) read from its JSON; empty when it is refused.
using ScalarValue =
    std::variant<std::monostate, bool, int, float, std::string, Vec2, Vec3, Quat, Color>;

// The plain values of a tree as read for its first build, kept with the trees so later builds of
// the same scene store them without reading the JSON again (a tree never changes once complete).
struct WriteCache {
  struct Entry {
    bool isArray = false;             // a list field's value is a JSON array
    std::vector<ScalarValue> values;  // the value, or a list's elements
  };
  std::unordered_map<const FieldValue*, Entry> values;
};

class FieldChecker {
 public:
  // `sceneRoots` are the roots absolute paths start from; nullptr inside a template file, where
  // only "./" paths and templates may be named.
  FieldChecker(const std::vector<NodeSpec>* sceneRoots, TemplateLibrary& templates,
               ErrorList& errors)
      : roots_(sceneRoots), templates_(templates), errors_(errors) {}

  // Checks every value in the tree below `node`; only values written in `file` are reported (the
  // others belong to a template, which is checked in its own file).
  void CheckTree(const NodeSpec& node, const std::string& file);
  // Writes every value of the tree below `node` into its built components; plain values are read
  // once into `cache` when one is given, and taken from it after that.
  void WriteTree(const NodeSpec& node, const BuildMap& map, WriteCache* cache = nullptr);

 private:
  struct Site {
    const FieldValue* value;
    const std::vector<const NodeSpec*>* chain;  // root .. the object carrying the component
    const std::string* objectPath;
    bool report;
  };

  void Walk(const NodeSpec& node, std::vector<const NodeSpec*>& chain, const std::string& path,
            const std::string* file, const BuildMap* map);
  // Lists shorter than their class allows, for the values written in `file`.
  void CheckCounts(const ComponentSpec& spec, const std::string& path, const std::string& file);
  bool ApplyOne(const Site& s, const nlohmann::json& j, const std::string& label, void* out);
  // Reads a value of a plain kind into `v`; false after reporting when it is refused.
  bool ReadScalar(const Site& s, const nlohmann::json& j, const std::string& label, ScalarValue& v);
  // Writes the plain value at `s` into `target`, read into the cache the first time.
  void WriteCached(const Site& s, Component& target);
  bool ApplyReference(const Site& s, const nlohmann::json& j, const std::string& label, void* out);
  bool ApplyBinding(const Site& s, const nlohmann::json& j, const std::string& label, void* out);
  // The node a path or {"template": name} names, or nullptr after reporting.
  const NodeSpec* Resolve(const Site& s, const nlohmann::json& j, const std::string& label,
                          const std::string& what);
  const NodeSpec* ResolvePath(const Site& s, const std::string& path, const std::string& label,
                              const std::string& what);
  int FindAccepted(const FieldInfo& f, const NodeSpec& node);
  bool Fail(const Site& s, const std::string& label, const std::string& message);

  const std::vector<NodeSpec>* roots_;
  TemplateLibrary& templates_;
  ErrorList& errors_;
  const BuildMap* map_ = nullptr;
  WriteCache* cache_ = nullptr;
  std::map<const TypeInfo*, std::unique_ptr<Component>> prototypes_;
};

}  // namespace pf::scenefile
