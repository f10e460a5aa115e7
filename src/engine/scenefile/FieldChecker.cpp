/*
 * Runs one recursive walk over a node tree for two jobs, told apart by which pointer is null.
 * CheckTree passes a file name and no map, so there is nowhere to store and Fail records problems;
 * WriteTree passes a map and no file, so values land in built components and Fail stays silent.
 * Plain values go through ReadScalar into a variant, which a WriteCache can keep for later builds.
 * References and bindings are resolved to a node on each pass, then to that build's objects
 * through map_, which is set only while WriteTree runs.
 */
#include "engine/scenefile/FieldChecker.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>
#include <variant>

#include "engine/AssetFiles.h"
#include "engine/scenefile/NumberReader.h"
#include "engine/scenefile/SceneFiles.h"
#include "engine/scenefile/TemplateLibrary.h"
#include "platform/ComponentRegistry.h"

namespace pf::scenefile {

using nlohmann::json;

namespace {

// A whole number in the 32-bit range ("3" or "3.0").
bool ReadInt(const json& j, int& out) {
  if (j.is_number_integer()) {
    // The unsigned test comes first because get<int64_t> would wrap a huge value:
    // 18446744073709551615 would turn into -1 and pass the range test below.
    if (j.is_number_unsigned() && j.get<uint64_t>() > uint64_t{std::numeric_limits<int>::max()})
      return false;
    int64_t v = j.get<int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(v);
    return true;
  }
  if (j.is_number_float()) {
    double d = j.get<double>();
    // NaN fails the trunc comparison and infinities fail the bounds, so the cast below only sees
    // whole values that fit an int; 3.5 is refused.
    if (std::trunc(d) != d || d < std::numeric_limits<int>::min() ||
        d > std::numeric_limits<int>::max())
      return false;
    out = static_cast<int>(d);
    return true;
  }
  return false;
}

// T is deduced from the argument and must be the type the field really holds, because `out`
// carries no type to check against. A null `out` means check mode and stores nothing.
template <class T>
void Store(void* out, T value) {
  if (out) *static_cast<T*>(out) = std::move(value);
}

// A monostate stands for a refused value and leaves the field as it was.
void StoreScalar(const ScalarValue& v, void* out) {
  std::visit(
      [out](const auto& value) {
        using T = std::decay_t<decltype(value)>;
        if constexpr (!std::is_same_v<T, std::monostate>) Store(out, value);
      },
      v);
}

// Tells which kinds may be cached: the others refer to objects of one particular build, so a
// stored copy would be wrong for the next one.
bool IsScalar(FieldKind kind) {
  return kind != FieldKind::kObject && kind != FieldKind::kComponent && kind != FieldKind::kBinding;
}

}  // namespace

// Returns false in every case so that callers can write `return Fail(...)`. A value from another
// file is still refused, only without an entry in the error list.
bool FieldChecker::Fail(const Site& s, const std::string& label, const std::string& message) {
  if (s.report) AddError(errors_, {s.value->file, *s.objectPath, label, message});
  return false;
}

void FieldChecker::CheckTree(const NodeSpec& node, const std::string& file) {
  std::vector<const NodeSpec*> chain;
  map_ = nullptr;
  Walk(node, chain, "", &file, nullptr);
}

// The map and cache are borrowed for this call only; both members are cleared at the end so that
// no later call follows a pointer to a map that has gone.
void FieldChecker::WriteTree(const NodeSpec& node, const BuildMap& map, WriteCache* cache) {
  std::vector<const NodeSpec*> chain;
  map_ = &map;
  cache_ = cache;
  Walk(node, chain, "", nullptr, &map);
  map_ = nullptr;
  cache_ = nullptr;
}

// The cache is keyed by the address of the FieldValue, so the tree must neither move nor change
// while the cache is in use.
void FieldChecker::WriteCached(const Site& s, Component& target) {
  const FieldValue& v = *s.value;
  const FieldInfo& f = *v.field;
  // Only the first build inserts an entry and reads the JSON; later ones find it and go straight
  // to storing.
  auto [it, fresh] = cache_->values.try_emplace(&v);
  WriteCache::Entry& e = it->second;
  if (fresh) {
    e.isArray = v.value.is_array();
    const std::string label;  // writing reports nothing
    // A refused element is still pushed, as a monostate, so cached positions match the JSON: in a
    // list of three with a bad second value, the third is still stored at index 2.
    auto read = [&](const nlohmann::json& j) {
      ScalarValue value;
      if (!ReadScalar(s, j, label, value)) value = std::monostate{};
      e.values.push_back(std::move(value));
    };
    if (!f.isList) {
      read(v.value);
    } else if (e.isArray) {
      for (const nlohmann::json& j : v.value) read(j);
    }
  }
  if (!f.isList) {
    // A single value is pushed even when it was refused, so front() has an element to return.
    StoreScalar(e.values.front(), f.address(target));
    return;
  }
  // A list field whose value is not an array leaves the component's list alone, while an empty
  // array resizes it to 0.
  if (!e.isArray) return;
  f.resize(target, e.values.size());
  for (size_t i = 0; i < e.values.size(); ++i) StoreScalar(e.values[i], f.element(target, i));
}

// Visits a node before its children. `chain` holds the nodes from the root down to this one, which
// ResolvePath needs for './' paths, so each push must be matched by the pop at the end.
void FieldChecker::Walk(const NodeSpec& node, std::vector<const NodeSpec*>& chain,
                        const std::string& parentPath, const std::string* file,
                        const BuildMap* map) {
  chain.push_back(&node);
  // Writing reports nothing (the tree was checked when it was read): no paths or labels to make.
  const bool writing = file == nullptr;
  const std::string path = writing              ? std::string()
                           : parentPath.empty() ? node.name
                                                : parentPath + "/" + node.name;
  for (size_t ci = 0; ci < node.components.size(); ++ci) {
    const ComponentSpec& spec = node.components[ci];
    Component* target = nullptr;
    if (map) {
      auto it = map->components.find(&node);
      // When writing, a component spec without a built counterpart is skipped. The two lists are
      // matched by position, so the build must keep the file's component order.
      if (it == map->components.end() || ci >= it->second.size()) continue;
      target = it->second[ci];
    }
    if (file) CheckCounts(spec, path, *file);
    for (const FieldValue& v : spec.fields) {
      // `report` is false for the whole of a write and, in a check, for values that came from
      // another file.
      Site s{&v, &chain, &path, file && v.file == *file};
      const FieldInfo& f = *v.field;
      if (target && cache_ && IsScalar(f.kind)) {
        WriteCached(s, *target);
        continue;
      }
      const std::string label = writing ? std::string() : spec.type->name + "." + f.name;
      if (!f.isList) {
        ApplyOne(s, v.value, label, target ? f.address(*target) : nullptr);
        continue;
      }
      if (!v.value.is_array()) {
        Fail(s, label, std::string("expected a list of ") + FieldKindName(f.kind));
        continue;
      }
      // The list gets its final length before element addresses are taken from it.
      if (target) f.resize(*target, v.value.size());
      for (size_t i = 0; i < v.value.size(); ++i)
        ApplyOne(s, v.value[i], writing ? label : label + "[" + std::to_string(i) + "]",
                 target ? f.element(*target, i) : nullptr);
    }
  }
  for (const NodeSpec& child : node.children) Walk(child, chain, path, file, map);
  chain.pop_back();
}

// Goes through the class's fields rather than the spec's, so that a required list left out
// altogether is noticed too and counts as 0 entries.
void FieldChecker::CheckCounts(const ComponentSpec& spec, const std::string& path,
                               const std::string& file) {
  for (const FieldInfo& f : spec.type->fields) {
    if (!f.isList || f.minCount == 0) continue;
    auto v = std::find_if(spec.fields.begin(), spec.fields.end(),
                          [&](const FieldValue& fv) { return fv.field == &f; });
    // A missing list has no file of its own, so it is charged to the file that holds the
    // component.
    const std::string& where = v == spec.fields.end() ? spec.file : v->file;
    if (where != file) continue;
    if (v != spec.fields.end() && !v->value.is_array()) continue;  // reported as a wrong type
    const size_t given = v == spec.fields.end() ? 0 : v->value.size();
    if (given >= f.minCount) continue;
    errors_.push_back({file, path, spec.type->name + "." + f.name,
                       "needs at least " + std::to_string(f.minCount) +
                           (f.minCount == 1 ? " entry" : " entries") + ", has " +
                           std::to_string(given)});
  }
}

// Handles one value, or one element of a list. With a null `out` it does the same reading and
// resolving but stores nothing.
bool FieldChecker::ApplyOne(const Site& s, const json& j, const std::string& label, void* out) {
  const FieldKind kind = s.value->field->kind;
  if (kind == FieldKind::kObject || kind == FieldKind::kComponent)
    return ApplyReference(s, j, label, out);
  if (kind == FieldKind::kBinding) return ApplyBinding(s, j, label, out);
  ScalarValue v;
  if (!ReadScalar(s, j, label, v)) return false;
  StoreScalar(v, out);
  return true;
}

// Sets `out` only on success. The alternative assigned must match the field's own type, since
// StoreScalar picks the type to write from the variant and not from the kind.
bool FieldChecker::ReadScalar(const Site& s, const json& j, const std::string& label,
                              ScalarValue& out) {
  const FieldKind kind = s.value->field->kind;
  switch (kind) {
    case FieldKind::kBool:
      if (!j.is_boolean()) return Fail(s, label, "expected true or false");
      out = j.get<bool>();
      return true;
    case FieldKind::kInt: {
      int v = 0;
      if (!ReadInt(j, v)) return Fail(s, label, "expected a whole number in the 32-bit range");
      out = v;
      return true;
    }
    case FieldKind::kFloat: {
      float v = 0;
      if (std::string e = ReadFloat(j, v); !e.empty()) return Fail(s, label, e);
      out = v;
      return true;
    }
    case FieldKind::kString:
      if (!j.is_string()) return Fail(s, label, "expected a string");
      // An empty string skips the asset name test and is stored as it is.
      if (s.value->field->assetName && !j.get_ref<const std::string&>().empty()) {
        if (std::string e = AssetNameProblem(j.get_ref<const std::string&>()); !e.empty())
          return Fail(s, label, e);
      }
      out = j.get<std::string>();
      return true;
    case FieldKind::kVec2: {
      float v[2] = {};
      if (std::string e = ReadFloats(j, 2, v, "expected [x, y]"); !e.empty())
        return Fail(s, label, e);
      out = Vec2{v[0], v[1]};
      return true;
    }
    case FieldKind::kVec3: {
      float v[3] = {};
      if (std::string e = ReadFloats(j, 3, v, "expected [x, y, z]"); !e.empty())
        return Fail(s, label, e);
      out = Vec3{v[0], v[1], v[2]};
      return true;
    }
    case FieldKind::kQuat: {
      float v[3] = {};
      if (std::string e = ReadFloats(j, 3, v, "expected Euler angles [x, y, z]"); !e.empty())
        return Fail(s, label, e);
      // The angles become a quaternion on reading, so that is also what the cache holds.
      out = Quat::Euler({v[0], v[1], v[2]});
      return true;
    }
    case FieldKind::kColor: {
      // Alpha starts at 1 and keeps that value when three channels are given: [1, 0, 0] is stored
      // as (1, 0, 0, 1).
      float c[4] = {0, 0, 0, 1};
      size_t n = 0;
      if (std::string e = ReadFloats(j, 3, c, "expected [r, g, b] or [r, g, b, a]", &n); !e.empty())
        return Fail(s, label, e);
      for (size_t i = 0; i < n; ++i)
        if (c[i] < 0.0f || c[i] > 1.0f) return Fail(s, label, "color channels are 0..1");
      out = Color{c[0], c[1], c[2], c[3]};
      return true;
    }
    // ApplyOne and Walk send these kinds elsewhere before a call gets here.
    case FieldKind::kObject:
    case FieldKind::kComponent:
    case FieldKind::kBinding:
      break;
  }
  return false;
}

bool FieldChecker::ApplyReference(const Site& s, const json& j, const std::string& label,
                                  void* out) {
  const FieldInfo& f = *s.value->field;
  if (j.is_null()) {
    // The two kinds have different storage, so a null reference must be written as the matching
    // empty type.
    if (f.kind == FieldKind::kObject) {
      Store(out, ObjectHandle());
    } else {
      Store(out, RefBase());
    }
    return true;
  }
  const NodeSpec* node = Resolve(s, j, label, "");
  if (!node) return false;
  if (f.kind == FieldKind::kObject) {
    // at() throws when the node has no object, which is why the whole tree must be created before
    // any value is written.
    if (out && map_) Store(out, map_->objects.at(node));
    return true;
  }
  // In a check this is the type test; in a write it finds the same index again, which then selects
  // the built component at that position.
  int index = FindAccepted(f, *node);
  if (index < 0) {
    std::string message = "'";
    message.append(j.is_string() ? j.get<std::string>() : j.dump())
        .append("' has no component ")
        .append(f.refType);
    return Fail(s, label, message);
  }
  if (out && map_) {
    Component* c = map_->components.at(node).at(static_cast<size_t>(index));
    Store(out, RefBase{c->gameObject(), c->serial()});
  }
  return true;
}

bool FieldChecker::ApplyBinding(const Site& s, const json& j, const std::string& label, void* out) {
  if (!j.is_object()) return Fail(s, label, "expected {\"target\", \"component\", \"op\"}");
  for (const auto& [key, v] : j.items())
    if (key != "target" && key != "component" && key != "op" && key != "arg")
      return Fail(s, label, "unknown key '" + key + "'");
  // A missing key and one that is not a string both give an empty result, so they end in the same
  // message below.
  auto text = [&](const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  const std::string className = text("component"), opName = text("op");
  if (!j.contains("target")) return Fail(s, label, "a binding needs a target");
  if (className.empty()) return Fail(s, label, "a binding needs a component class");
  if (opName.empty()) return Fail(s, label, "a binding needs an op");
  const NodeSpec* node = Resolve(s, j["target"], label, "target ");
  if (!node) return false;
  const TypeInfo* type = ComponentRegistry::Current().Find(className);
  if (!type) return Fail(s, label, "unknown component class '" + className + "'");
  // The class name must match exactly here, unlike a reference field, which may also take a
  // component its `accepts` agrees to.
  if (std::none_of(node->components.begin(), node->components.end(),
                   [&](const ComponentSpec& c) { return c.type->name == className; }))
    return Fail(s, label, "target '" + node->name + "' has no component " + className);
  const OpInfo* op = type->FindOp(opName);
  if (!op) return Fail(s, label, className + " has no operation '" + opName + "'");
  // A binding may leave out "arg" even when the op takes one; the default MessageArg is then
  // stored.
  MessageArg arg;
  if (auto it = j.find("arg"); it != j.end()) {
    int i = 0;
    float f = 0;
    if (op->arg == OpArgKind::kNone) return Fail(s, label, opName + " takes no argument");
    // Each branch tests both the op's kind and the JSON, so 2.5 for an int op matches none of them
    // and falls through to the error, while 2.0 is taken as 2.
    if (op->arg == OpArgKind::kInt && ReadInt(*it, i)) {
      arg = i;
    } else if (op->arg == OpArgKind::kFloat && ReadFloat(*it, f).empty()) {
      arg = f;
    } else if (op->arg == OpArgKind::kString && it->is_string()) {
      arg = it->get<std::string>();
    } else {
      const char* want = op->arg == OpArgKind::kInt     ? "a whole number"
                         : op->arg == OpArgKind::kFloat ? "a number"
                                                        : "a string";
      return Fail(s, label, opName + " takes " + want + " as arg");
    }
  }
  if (out && map_) Store(out, EventBinding{map_->objects.at(node), className, opName, arg});
  return true;
}

const NodeSpec* FieldChecker::Resolve(const Site& s, const json& j, const std::string& label,
                                      const std::string& what) {
  if (j.is_string()) return ResolvePath(s, j.get<std::string>(), label, what);
  // Exactly one key is allowed, so an object with anything beside "template" is refused.
  if (j.is_object() && j.size() == 1 && j.contains("template") && j["template"].is_string()) {
    // A missing template is reported here; a broken one in its own file.
    SceneError where{s.value->file, *s.objectPath, label, ""};
    const TemplateLibrary::Entry* t = templates_.Get(j["template"].get<std::string>(), where);
    return t && t->root ? t->root.get() : nullptr;
  }
  Fail(s, label, "expected an object path, null or {\"template\": name}");
  return nullptr;
}

const NodeSpec* FieldChecker::ResolvePath(const Site& s, const std::string& path,
                                          const std::string& label, const std::string& what) {
  const auto& chain = *s.chain;
  const NodeSpec* cur = nullptr;
  std::string rest;
  if (path == "." || path.rfind("./", 0) == 0) {
    // `scopeUp` counts levels up from the object carrying the component: with four nodes in the
    // chain and a value of 1, the path starts at chain[2].
    int up = s.value->scopeUp;
    if (up < 0 || static_cast<size_t>(up) >= chain.size()) {
      Fail(s, label, what + "'" + path + "': './' paths are only for objects inside templates");
      return nullptr;
    }
    cur = chain[chain.size() - 1 - static_cast<size_t>(up)];
    // Both "." and "./" leave `rest` empty, so the loop is skipped and the starting object itself
    // is returned.
    rest = path.size() > 2 ? path.substr(2) : "";
  } else if (!roots_) {
    Fail(s, label,
         what + "'" + path + "': a template may only name its own objects ('./…') or templates");
    return nullptr;
  } else {
    rest = path;
  }
  const std::vector<NodeSpec>* level = cur ? &cur->children : roots_;
  size_t pos = 0;
  // An absolute path has no `cur` yet, so it makes at least one pass even when empty. For "A/B"
  // the first pass finds A among the roots and moves `pos` to 2; the second finds B among A's
  // children and breaks.
  while (cur == nullptr || !rest.empty()) {
    size_t slash = rest.find('/', pos);
    std::string part =
        rest.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
    const NodeSpec* found = nullptr;
    int count = 0;
    // Counting goes on after the first match, because names need not be unique among siblings and
    // a path that fits two of them is refused.
    for (const NodeSpec& n : *level)
      if (n.name == part && count++ == 0) found = &n;
    if (!found) {
      Fail(s, label, what + "'" + path + "' names no object");
      return nullptr;
    }
    if (count > 1) {
      Fail(s, label,
           what + "'" + path + "' is ambiguous: " + std::to_string(count) + " objects named '" +
               part + "' on that level");
      return nullptr;
    }
    cur = found;
    level = &cur->children;
    if (slash == std::string::npos) break;
    pos = slash + 1;
  }
  return cur;
}

// Returns the first component that fits in file order, so an earlier one passed by `accepts` wins
// over a later one whose name matches exactly; -1 means none fits.
int FieldChecker::FindAccepted(const FieldInfo& f, const NodeSpec& node) {
  for (size_t i = 0; i < node.components.size(); ++i) {
    const TypeInfo* t = node.components[i].type;
    if (t->name == f.refType) return static_cast<int>(i);
    if (!f.accepts || !t->create) continue;
    // `accepts` needs an instance to ask, so one per class is made on first use and kept for the
    // checker's lifetime.
    std::unique_ptr<Component>& proto = prototypes_[t];
    if (!proto) proto = t->create();
    if (proto && f.accepts(*proto)) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace pf::scenefile
