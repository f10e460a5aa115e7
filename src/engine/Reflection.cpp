/*
 * Looks up fields and operations of a component type by name, and fires event bindings through
 * them. Invoke goes from the binding's target object to the named component, then to its
 * operation, and calls that with the stored argument. The ArgAs functions convert such an argument
 * to the type wanted, falling back to zero or empty text.
 */
#include "platform/Reflection.h"

#include <cmath>

#include <limits>
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace pf {

const char* FieldKindName(FieldKind kind) {
  switch (kind) {
    case FieldKind::kBool:
      return "bool";
    case FieldKind::kInt:
      return "int";
    case FieldKind::kFloat:
      return "float";
    case FieldKind::kString:
      return "string";
    case FieldKind::kVec2:
      return "vec2";
    case FieldKind::kVec3:
      return "vec3";
    case FieldKind::kQuat:
      return "quat";
    case FieldKind::kColor:
      return "color";
    case FieldKind::kObject:
      return "object";
    case FieldKind::kComponent:
      return "component";
    case FieldKind::kBinding:
      return "binding";
  }
  // Reached just by a value outside the enumeration.
  return "?";
}

// The pointer leads into the type's own list and is null when no name matches; the first match
// wins.
const FieldInfo* TypeInfo::FindField(std::string_view n) const {
  for (const FieldInfo& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const OpInfo* TypeInfo::FindOp(std::string_view n) const {
  for (const OpInfo& o : ops)
    if (o.name == n) return &o;
  return nullptr;
}

// The target is looked up anew at every call, since the object may have been destroyed since the
// binding was made. Each failure is logged and returns false without calling anything.
bool Invoke(const EventBinding& b) {
  GameObject* o = b.target.get();
  if (!o || o->destroyed()) {
    log::Error("Event binding: target of '" + b.op + "' no longer exists");
    return false;
  }
  Component* c = o->GetComponentByName(b.component);
  const OpInfo* op = c ? c->type().FindOp(b.op) : nullptr;
  if (!op) {
    log::Error("Event binding: " + o->Path() + " has no " + b.component + "." + b.op);
    return false;
  }
  op->call(*c, b.arg);
  return true;
}

namespace detail {
// Floats are cut towards zero and held to the int range, because casting an out-of-range float is
// undefined: -2.7 gives -2, 3e9 gives 2147483647, NaN or infinity gives 0.
int ArgAsInt(const MessageArg& a) {
  if (const int* i = std::get_if<int>(&a)) return *i;
  if (const float* f = std::get_if<float>(&a)) {
    if (!std::isfinite(*f)) return 0;
    double d = std::trunc(static_cast<double>(*f));
    if (d > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (d < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(d);
  }
  return 0;
}
float ArgAsFloat(const MessageArg& a) {
  if (const float* f = std::get_if<float>(&a)) return *f;
  if (const int* i = std::get_if<int>(&a)) return static_cast<float>(*i);
  return 0.0f;
}
std::string ArgAsString(const MessageArg& a) {
  if (const std::string* s = std::get_if<std::string>(&a)) return *s;
  if (const int* i = std::get_if<int>(&a)) return std::to_string(*i);
  // to_string writes six decimals, so 1.5 becomes "1.500000".
  if (const float* f = std::get_if<float>(&a)) return std::to_string(*f);
  return {};
}
}  // namespace detail

}  // namespace pf
