/*
 * Turns fields, objects, the scene tree and preferences into JSON, and finds objects and
 * components by name for the verbs. FieldJson takes a field's address from its type table and
 * ValueJson reads it according to its kind. ObjectJson applies this to each component of one
 * object, while TreeJson walks down the children and keeps to names. References are written as
 * paths through PathOf, or null when they lead nowhere.
 */
#include "engine/scenario/StateJson.h"

#include "platform/Scene.h"

namespace pf::scenario {

using nlohmann::json;

namespace {

json Vec(Vec3 v) {
  return json::array({v.x, v.y, v.z});
}

// An argument that is none of the three types becomes null.
json ArgJson(const MessageArg& a) {
  if (const int* i = std::get_if<int>(&a)) return *i;
  if (const float* f = std::get_if<float>(&a)) return *f;
  if (const std::string* s = std::get_if<std::string>(&a)) return *s;
  return nullptr;
}

json PathOf(ObjectHandle h) {
  GameObject* o = h.get();
  return o ? json(o->Path()) : json(nullptr);
}

// The pointer carries no type, so kind must match what is really stored at p: a wrong kind in a
// type table makes these casts read the wrong type, which is undefined behaviour.
json ValueJson(FieldKind kind, const void* p) {
  switch (kind) {
    case FieldKind::kBool:
      return *static_cast<const bool*>(p);
    case FieldKind::kInt:
      return *static_cast<const int*>(p);
    case FieldKind::kFloat:
      return *static_cast<const float*>(p);
    case FieldKind::kString:
      return *static_cast<const std::string*>(p);
    case FieldKind::kVec2: {
      const Vec2& v = *static_cast<const Vec2*>(p);
      return json::array({v.x, v.y});
    }
    case FieldKind::kVec3:
      return Vec(*static_cast<const Vec3*>(p));
    case FieldKind::kQuat:
      // Written as three Euler angles, not as the four stored components.
      return Vec(static_cast<const Quat*>(p)->EulerAngles());
    case FieldKind::kColor: {
      const Color& c = *static_cast<const Color*>(p);
      return json::array({c.r, c.g, c.b, c.a});
    }
    case FieldKind::kObject:
      return PathOf(*static_cast<const ObjectHandle*>(p));
    // Needs the component itself to resolve; an object that lacks it gives null, not the object's
    // path.
    case FieldKind::kComponent: {
      const RefBase& r = *static_cast<const RefBase*>(p);
      return r.getBase() ? PathOf(r.object) : json(nullptr);
    }
    case FieldKind::kBinding: {
      // `arg` is left out when the binding has none, so a reader can tell no argument from a given
      // one.
      const EventBinding& b = *static_cast<const EventBinding*>(p);
      json j = {{"target", PathOf(b.target)}, {"component", b.component}, {"op", b.op}};
      if (!std::holds_alternative<std::monostate>(b.arg)) j["arg"] = ArgJson(b.arg);
      return j;
    }
  }
  // Reached just for a kind value outside the cases above.
  return nullptr;
}

}  // namespace

json FieldJson(const FieldInfo& f, Component& c) {
  if (!f.isList) return ValueJson(f.kind, f.address(c));
  json list = json::array();
  for (size_t i = 0, n = f.size(c); i < n; ++i) list.push_back(ValueJson(f.kind, f.element(c, i)));
  return list;
}

// `position` is the world position, while `rotation` and `scale` are local values. Children appear
// by name and are not expanded; TreeJson is the one that recurses.
json ObjectJson(const GameObject& o) {
  json comps = json::array();
  for (const auto& c : o.components()) {
    json fields = json::object();
    for (const FieldInfo& f : c->type().fields) fields[f.name] = FieldJson(f, *c);
    comps.push_back({{"type", c->type().name}, {"enabled", c->enabled()}, {"fields", fields}});
  }
  json children = json::array();
  for (ObjectHandle h : o.children())
    if (GameObject* ch = h.get()) children.push_back(ch->name());
  return {{"path", o.Path()},
          {"active", o.activeInHierarchy()},
          {"activeSelf", o.activeSelf()},
          {"tag", o.tag()},
          {"layer", o.layer()},
          {"position", Vec(o.position())},
          {"localPosition", Vec(o.localPosition())},
          {"rotation", Vec(o.localEulerAngles())},
          {"scale", Vec(o.localScale())},
          {"components", comps},
          {"children", children}};
}

// Destroyed children are skipped together with all below them. A leaf has no `children` key, where
// ObjectJson writes an empty list.
json TreeJson(const GameObject& o) {
  json comps = json::array();
  for (const auto& c : o.components()) comps.push_back(c->type().name);
  json j = {{"name", o.name()}, {"active", o.activeInHierarchy()}, {"components", comps}};
  json children = json::array();
  for (ObjectHandle h : o.children())
    if (GameObject* ch = h.get(); ch && !ch->destroyed()) children.push_back(TreeJson(*ch));
  if (!children.empty()) j["children"] = children;
  return j;
}

// The last line is for text: std::get throws if the value holds another type, so a type added to
// PrefValue needs a branch here and in PrefTypeName.
json PrefJson(const PrefValue& v) {
  if (const int32_t* i = std::get_if<int32_t>(&v)) return *i;
  if (const float* f = std::get_if<float>(&v)) return *f;
  return std::get<std::string>(v);
}

const char* PrefTypeName(const PrefValue& v) {
  if (std::holds_alternative<int32_t>(v)) return "int";
  if (std::holds_alternative<float>(v)) return "float";
  return "string";
}

// A slash makes the text a path, looked up with inactive objects included and with no check for
// templates. A bare name tries scene::Find first and then the wider lookup. An invalid handle
// means nothing was found, so callers must test it.
ObjectHandle FindScriptObject(const std::string& pathOrName) {
  if (pathOrName.find('/') != std::string::npos) return scene::FindIncludingInactive(pathOrName);
  // A bare name: prefer the live scene over template copies of the same name.
  ObjectHandle active = scene::Find(pathOrName);
  if (active.valid()) return active;
  ObjectHandle any = scene::FindIncludingInactive(pathOrName);
  // Climbs to the root and refuses the object if that root is the template holder. A deeper object
  // of that name does not count, as the test needs one without a parent.
  for (GameObject* o = any.get(); o; o = o->parent().get())
    if (!o->parent().valid() && o->name() == "[templates]") return {};
  return any;
}

// Compares the exact class name, so a derived class is not found under its base's name. The
// callback's result turns false at the match to end the walk; otherwise a later match would
// replace the first.
Component* FindComponentByType(const std::string& typeName) {
  Component* found = nullptr;
  scene::ForEachComponent([&](Component& c) {
    if (c.type().name == typeName) found = &c;
    return found == nullptr;
  });
  return found;
}

std::string Dump(const nlohmann::json& j) {
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace pf::scenario
