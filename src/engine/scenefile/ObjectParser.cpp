/*
 * Builds a NodeSpec from JSON in a fixed order: Parse reads the name, lets ApplyTemplate lay a
 * template copy under the node, then applies the object's own properties, components and children
 * on top. ParseChildren calls Parse again, so the two recurse down the tree together. The template
 * step has to come first because it replaces the whole node. level_, height_ and objects_ carry
 * over from one root to the next, so the object limit counts for the whole file and not for a
 * single root.
 */
#include "engine/scenefile/ObjectParser.h"

#include <algorithm>

#include "engine/InputLimits.h"
#include "engine/scenefile/NumberReader.h"
#include "engine/scenefile/SceneFiles.h"
#include "engine/scenefile/TemplateLibrary.h"
#include "platform/ComponentRegistry.h"

namespace pf::scenefile {

using nlohmann::json;

namespace {
const char* const kObjectKeys[] = {"name",     "tag",   "layer",    "active",     "position",
                                   "rotation", "scale", "template", "components", "children"};
const char* const kComponentKeys[] = {"type", "enabled", "fields"};

bool Known(const std::string& key, const char* const* begin, const char* const* end) {
  return std::find_if(begin, end, [&](const char* k) { return key == k; }) != end;
}

// A root has an empty parent path, so it gets no leading slash: "" and "Door" give "Door", then
// "Door" and "Knob" give "Door/Knob".
std::string Join(const std::string& parent, const std::string& name) {
  return parent.empty() ? name : parent + "/" + name;
}
}  // namespace

void ObjectParser::Error(const std::string& path, const std::string& field,
                         const std::string& message) {
  AddError(errors_, {file_, path, field, message});
}

// The flag keeps this to one message per parser. After a ParseChildren loop breaks off, the loops
// of the enclosing objects still run into the same limit and call this again.
void ObjectParser::TooManyObjects(const std::string& path) {
  if (reportedTooMany_) return;
  reportedTooMany_ = true;
  Error(path, "",
        "the file makes more than " + std::to_string(kMaxObjects) +
            " objects (templates' objects included)");
}

// False means either a missing key or a refused value. In both cases `out` is untouched, so a
// default or a template's value stays.
bool ObjectParser::ReadVec3(const json& j, const char* key, const std::string& path, Vec3& out) {
  auto it = j.find(key);
  if (it == j.end()) return false;
  float v[3] = {};
  // The minimum is 3 and the buffer holds 3, so [1, 2] and [1, 2, 3, 4] are both refused.
  if (std::string e = ReadFloats(*it, 3, v, "expected [x, y, z]"); !e.empty()) {
    Error(path, key, e);
    return false;
  }
  out = {v[0], v[1], v[2]};
  return true;
}

void ObjectParser::Parse(const json& j, NodeSpec& node, const std::string& parentPath, int depth,
                         bool prefilled, const std::string& defaultName) {
  if (!j.is_object()) {
    Error(parentPath, "", "an object must be a JSON object");
    return;
  }
  // A prefilled node was counted before, either as part of its template's objects or when it was
  // parsed as an earlier child.
  if (!prefilled) ++objects_;
  // The name comes first: every later message names the object.
  std::string name = ReadName(j, parentPath, prefilled ? node.name : defaultName);
  // name, depth and prefilled go in by reference: what the template changes in them steers the
  // calls below.
  if (auto it = j.find("template"); it != j.end())
    ApplyTemplate(*it, node, parentPath, name, depth, prefilled);
  // Settled after the template, because an object without a name may take the one of the
  // template's root.
  node.name = SettleName(std::move(name), parentPath);
  const std::string path = Join(parentPath, node.name);
  ReadProperties(j, node, path);
  ReadLists(j, node, path, depth, prefilled);
}

// The `name` passed in is the fallback: it stays when the key is missing or holds something
// unusable. The result can still be empty, which SettleName deals with later.
std::string ObjectParser::ReadName(const json& j, const std::string& parentPath, std::string name) {
  if (auto it = j.find("name"); it != j.end()) {
    if (!it->is_string() || it->get<std::string>().empty()) {
      Error(Join(parentPath, name.empty() ? "?" : name), "name", "expected a non-empty string");
    } else {
      name = it->get<std::string>();
    }
    if (name.size() > kMaxNameBytes) {
      // Every later message quotes the path: a long name would be repeated in each.
      name = ShortenForMessage(name, 40);
      Error(Join(parentPath, name), "name",
            "longer than " + std::to_string(kMaxNameBytes) + " bytes");
    }
  }
  return name;
}

void ObjectParser::ApplyTemplate(const json& value, NodeSpec& node, const std::string& parentPath,
                                 std::string& name, int& depth, bool& prefilled) {
  // Label for messages while the object may have no name yet: an unnamed object under "Room" with
  // the template "props/crate" is reported as "Room/props/crate".
  std::string shown = name.empty() && value.is_string() ? value.get<std::string>() : name;
  std::string where = Join(parentPath, shown.empty() ? "?" : shown);
  // The copy below would overwrite everything the node already holds. ParseChildren does not lead
  // here, since it adds a child that names a template as a new object.
  if (prefilled) {
    Error(where, "template", "an object that changes another cannot name a template");
    return;
  }
  if (!value.is_string()) {
    Error(where, "template", "expected a template name");
    return;
  }
  const TemplateLibrary::Entry* t =
      templates_.Get(value.get<std::string>(), SceneError{file_, where, "template", ""});
  if (!t || !t->root) {
    // The template's problem is reported; a missing name would only repeat it.
    if (name.empty()) name = shown;
    return;
  }
  // This object and the template's root are the same object, hence the minus one. With objects_ at
  // 99,990 a template of 11 objects just fits (99,989 + 11 = 100,000) and one of 12 is refused.
  // Parse has already counted this object, so the unsigned subtraction cannot wrap.
  if (objects_ - 1 + t->objects > kMaxObjects) {
    TooManyObjects(where);
    if (name.empty()) name = shown;
    return;
  }
  objects_ += t->objects - 1;  // the copy's root is this object, counted in Parse
  // At level 60 a template of height 39 reaches level 99, the deepest one accepted; height 40 is
  // reported.
  if (level_ + t->height >= kMaxNesting)
    Error(where, "template",
          "objects are nested more than " + std::to_string(kMaxNesting) + " levels deep");
  height_ = std::max(height_, level_ + t->height);
  // A copy, so the overrides that follow change this object and not the library's tree.
  node = *t->root;
  if (name.empty()) name = node.name;
  prefilled = true;
  depth = 0;  // "./" in this object's own values now means this object
}

std::string ObjectParser::SettleName(std::string name, const std::string& parentPath) {
  if (name.empty()) {
    Error(Join(parentPath, "?"), "name", "an object needs a name");
    // Not `name = "?"`: g++ 12 at -O3 reads that one-character copy as overlapping (-Wrestrict).
    name.assign(1, '?');
  }
  // Paths are joined with '/', so "a/b" would read as two levels in a message. The name itself is
  // kept.
  if (name.find('/') != std::string::npos) Error(Join(parentPath, name), "name", "'/' in a name");
  return name;
}

// A key that is missing or has the wrong type leaves the node's value as it is, so an override
// with just a "position" keeps the template's tag, layer and the rest.
void ObjectParser::ReadProperties(const json& j, NodeSpec& node, const std::string& path) {
  for (const auto& [key, value] : j.items())
    if (!Known(key, std::begin(kObjectKeys), std::end(kObjectKeys)))
      Error(path, key, "unknown key");
  if (auto it = j.find("tag"); it != j.end()) {
    if (it->is_string()) {
      node.tag = it->get<std::string>();
    } else {
      Error(path, "tag", "expected a string");
    }
  }
  if (auto it = j.find("layer"); it != j.end()) {
    // Compared as int64_t before narrowing to int. An unsigned value above INT64_MAX turns
    // negative there and fails the first comparison; 3.0 is a float to the JSON library and is
    // refused too.
    if (it->is_number_integer() && it->get<int64_t>() >= 0 && it->get<int64_t>() <= 31) {
      node.layer = it->get<int>();
    } else {
      Error(path, "layer", "expected a whole number 0..31");
    }
  }
  if (auto it = j.find("active"); it != j.end()) {
    if (it->is_boolean()) {
      node.active = it->get<bool>();
    } else {
      Error(path, "active", "expected true or false");
    }
  }
  ReadVec3(j, "position", path, node.position);
  ReadVec3(j, "rotation", path, node.eulerDegrees);
  ReadVec3(j, "scale", path, node.scale);
}

void ObjectParser::ReadLists(const json& j, NodeSpec& node, const std::string& path, int depth,
                             bool prefilled) {
  if (auto it = j.find("components"); it != j.end()) {
    if (it->is_array()) {
      ParseComponents(*it, node, path, depth, prefilled);
    } else {
      Error(path, "components", "expected an array");
    }
  }
  if (auto it = j.find("children"); it != j.end()) {
    if (it->is_array()) {
      ParseChildren(*it, node, path, depth, prefilled);
    } else {
      Error(path, "children", "expected an array");
    }
  }
}

void ObjectParser::ParseComponents(const json& list, NodeSpec& node, const std::string& path,
                                   int depth, bool prefilled) {
  for (const json& cj : list) {
    if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
      Error(path, "components", "each component needs a \"type\"");
      continue;
    }
    const std::string typeName = cj["type"].get<std::string>();
    const TypeInfo* type = ComponentRegistry::Current().Find(typeName);
    if (!type) {
      Error(path, typeName, "unknown component class '" + typeName + "'");
      continue;
    }
    // The scene build calls create without testing it, so a class that has none must not get into
    // the tree.
    if (!type->create) {
      Error(path, typeName, "component class '" + typeName + "' cannot be created");
      continue;
    }
    for (const auto& [key, value] : cj.items())
      if (!Known(key, std::begin(kComponentKeys), std::end(kComponentKeys)))
        Error(path, typeName + "." + key, "unknown key");
    // In a fresh object two entries of one type make two components. In a prefilled one an entry
    // changes the first component of its type, including one added by an earlier entry of the same
    // list.
    ComponentSpec* spec = nullptr;
    if (prefilled) {
      // An override of a template's component changes it instead of adding a second one.
      auto it = std::find_if(node.components.begin(), node.components.end(),
                             [&](const ComponentSpec& c) { return c.type == type; });
      if (it != node.components.end()) spec = &*it;
    }
    if (!spec) {
      node.components.push_back(ComponentSpec{type, true, {}, file_});
      spec = &node.components.back();
    }
    if (auto it = cj.find("enabled"); it != cj.end()) {
      if (it->is_boolean()) {
        spec->enabled = it->get<bool>();
      } else {
        Error(path, typeName + ".enabled", "expected true or false");
      }
    }
    if (auto it = cj.find("fields"); it != cj.end()) {
      if (it->is_object()) {
        ParseFields(*it, *spec, path, depth);
      } else {
        Error(path, typeName + ".fields", "expected an object of field values");
      }
    }
  }
}

// Values merge per field, not inside a value: if a template sets a list of three and the scene a
// list of one, the list of one remains. The replacement brings its own file and depth along, so it
// is tied to the place that wrote it.
void ObjectParser::ParseFields(const json& fields, ComponentSpec& c, const std::string& path,
                               int depth) {
  for (const auto& [key, value] : fields.items()) {
    const FieldInfo* f = c.type->FindField(key);
    if (!f) {
      Error(path, c.type->name + "." + key, "unknown field");
      continue;
    }
    if (JsonNestedDeeperThan(value, kMaxValueNesting)) {
      // Refused before the copy below, which would recurse once per level.
      Error(path, c.type->name + "." + key,
            "the value is nested more than " + std::to_string(kMaxValueNesting) + " levels deep");
      continue;
    }
    FieldValue v{f, value, file_, depth};
    auto it = std::find_if(c.fields.begin(), c.fields.end(),
                           [&](const FieldValue& old) { return old.field == f; });
    if (it != c.fields.end()) {
      *it = std::move(v);
    } else {
      c.fields.push_back(std::move(v));
    }
  }
}

void ObjectParser::ParseChildren(const json& list, NodeSpec& node, const std::string& path,
                                 int depth, bool prefilled) {
  // An empty list adds no level, so it is accepted even on an object at the deepest level.
  if (list.empty()) return;
  // Objects at level 99 are the last ones allowed. This return comes before ++level_, and the
  // break in the loop still reaches --level_, so the counter stays balanced.
  if (level_ + 1 >= kMaxNesting) {
    Error(path, "children",
          "objects are nested more than " + std::to_string(kMaxNesting) + " levels deep");
    return;
  }
  // Outside a template the depth stays -1; below a template root it counts 0, 1, 2.
  int childDepth = depth < 0 ? -1 : depth + 1;
  ++level_;
  height_ = std::max(height_, level_);
  for (const json& cj : list) {
    if (objects_ >= kMaxObjects) {
      TooManyObjects(path);
      break;
    }
    // Points into node.children. Parsing that child changes the child's own lists and not this
    // one, so the pointer holds for the call.
    NodeSpec* existing = nullptr;
    if (prefilled && cj.is_object() && !cj.contains("template") && cj.contains("name") &&
        cj["name"].is_string()) {
      // A child of a template copy with the same name is changed in place.
      const std::string n = cj["name"].get<std::string>();
      auto it = std::find_if(node.children.begin(), node.children.end(),
                             [&](const NodeSpec& ch) { return ch.name == n; });
      if (it != node.children.end()) existing = &*it;
    }
    if (existing) {
      Parse(cj, *existing, path, childDepth, true);
    } else {
      NodeSpec child;
      Parse(cj, child, path, childDepth, false);
      node.children.push_back(std::move(child));
    }
  }
  --level_;
}

}  // namespace pf::scenefile
