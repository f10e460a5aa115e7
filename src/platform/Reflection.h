#pragma once
// The one table per component class: its fields (with the defaults its constructor gives) and its
// bindable operations. Scene files, templates (copying field values), the scenario driver, named
// messages and tween callbacks all go through this table.
//
//   class Gun : public Component {
//     PF_COMPONENT(Gun)
//    public:
//     float FireRate = 0.1f;
//     static void Describe(TypeBuilder<Gun>& t) {
//       t.Field("FireRate", &Gun::FireRate).Op("Shoot", &Gun::Shoot);
//     }
//   };
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/Handle.h"
#include "platform/Math.h"

namespace pf {

class Component;
class GuiEvent;

// Argument of a named operation or message.
using MessageArg = std::variant<std::monostate, int, float, std::string>;

enum class FieldKind {
  kBool,
  kInt,
  kFloat,
  kString,
  kVec2,
  kVec3,
  kQuat,
  kColor,
  kObject,     // ObjectHandle
  kComponent,  // Ref<T>
  kBinding,    // EventBinding
};

// A UI event binding set in a scene: calls operation `op` of the component class `component` on
// the object `target`, with `arg` when the operation takes one.
struct EventBinding {
  ObjectHandle target;
  std::string component;
  std::string op;
  MessageArg arg;
};
// Calls the binding's operation; false (logged once per call) when the target, component or
// operation is gone.
bool Invoke(const EventBinding& binding);

const char* FieldKindName(FieldKind kind);

struct FieldInfo {
  std::string name;
  FieldKind kind = FieldKind::kInt;
  bool isList = false;
  std::string refType;  // component type name for kComponent
  // kString: the value names a file in an asset folder (a clip, a texture), so it must be a plain
  // relative name that stays inside the folder.
  bool assetName = false;
  // kComponent: whether a component is of the field's type.
  std::function<bool(const Component&)> accepts;
  // Scalars: address of the field. Lists: address of element i (after Resize).
  std::function<void*(Component&)> address;
  std::function<size_t(Component&)> size;
  std::function<void(Component&, size_t)> resize;
  std::function<void*(Component&, size_t)> element;
  // Lists: the fewest entries a scene file must give (0: the field may be left out or empty).
  size_t minCount = 0;
};

enum class OpArgKind { kNone, kInt, kFloat, kString };

struct OpInfo {
  std::string name;
  OpArgKind arg = OpArgKind::kNone;
  std::function<void(Component&, const MessageArg&)> call;
};

// The per-frame callbacks a class overrides: each pass of the frame visits only the components
// whose class has its callback, so idle components cost nothing there.
enum CallbackBits : uint8_t {
  kCallsUpdate = 1,
  kCallsLateUpdate = 2,
  kCallsFixedUpdate = 4,
  kCallsOnGUI = 8,
  kCallsAll = 15,
};

struct TypeInfo {
  std::string name;
  uint8_t callbacks = kCallsAll;  // CallbackBits
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::vector<OpInfo> ops;
  // Scenes (by name) a scene file may place the class in; empty: any scene.
  std::vector<std::string> onlyInScenes;

  const FieldInfo* FindField(std::string_view n) const;
  const OpInfo* FindOp(std::string_view n) const;
};

namespace detail {
// A class that does not override a callback names the base class's member.
template <class T>
constexpr uint8_t CallbacksOf() {
  uint8_t m = 0;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= kCallsUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
    m |= kCallsLateUpdate;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
    m |= kCallsFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::OnGUI), void (Component::*)(GuiEvent&)>)
    m |= kCallsOnGUI;
  return m;
}

template <class F>
struct FieldTraits;
template <>
struct FieldTraits<bool> {
  static constexpr FieldKind kKind = FieldKind::kBool;
};
template <>
struct FieldTraits<int> {
  static constexpr FieldKind kKind = FieldKind::kInt;
};
template <>
struct FieldTraits<float> {
  static constexpr FieldKind kKind = FieldKind::kFloat;
};
template <>
struct FieldTraits<std::string> {
  static constexpr FieldKind kKind = FieldKind::kString;
};
template <>
struct FieldTraits<Vec2> {
  static constexpr FieldKind kKind = FieldKind::kVec2;
};
template <>
struct FieldTraits<Vec3> {
  static constexpr FieldKind kKind = FieldKind::kVec3;
};
template <>
struct FieldTraits<Quat> {
  static constexpr FieldKind kKind = FieldKind::kQuat;
};
template <>
struct FieldTraits<Color> {
  static constexpr FieldKind kKind = FieldKind::kColor;
};
template <>
struct FieldTraits<ObjectHandle> {
  static constexpr FieldKind kKind = FieldKind::kObject;
};
template <>
struct FieldTraits<EventBinding> {
  static constexpr FieldKind kKind = FieldKind::kBinding;
};
template <class T>
struct FieldTraits<Ref<T>> {
  static constexpr FieldKind kKind = FieldKind::kComponent;
};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {
  using Element = T;
};

int ArgAsInt(const MessageArg& a);
float ArgAsFloat(const MessageArg& a);
std::string ArgAsString(const MessageArg& a);
}  // namespace detail

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class F>
  TypeBuilder& Field(std::string name, F T::*member) {
    FieldInfo f;
    f.name = std::move(name);
    if constexpr (detail::IsVector<F>::value) {
      using E = typename detail::IsVector<F>::Element;
      f.kind = detail::FieldTraits<E>::kKind;
      f.isList = true;
      SetRefType<E>(f);
      f.size = [member](Component& c) { return (Self(c).*member).size(); };
      f.resize = [member](Component& c, size_t n) { (Self(c).*member).resize(n); };
      f.element = [member](Component& c, size_t i) -> void* { return &(Self(c).*member)[i]; };
      f.address = [member](Component& c) -> void* { return &(Self(c).*member); };
    } else {
      f.kind = detail::FieldTraits<F>::kKind;
      SetRefType<F>(f);
      f.address = [member](Component& c) -> void* { return &(Self(c).*member); };
    }
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // The list field declared last must hold at least `count` entries in a scene file.
  TypeBuilder& AtLeast(size_t count) {
    info_.fields.back().minCount = count;
    return *this;
  }
  // Scene files may place the class only in these scenes.
  TypeBuilder& OnlyInScenes(std::vector<std::string> names) {
    info_.onlyInScenes = std::move(names);
    return *this;
  }
  // Marks the field added last as naming an asset file (see FieldInfo::assetName).
  TypeBuilder& AssetName() {
    info_.fields.back().assetName = true;
    return *this;
  }

  TypeBuilder& Op(std::string name, void (T::*fn)()) {
    return AddOp(std::move(name), OpArgKind::kNone,
                 [fn](Component& c, const MessageArg&) { (Self(c).*fn)(); });
  }
  TypeBuilder& Op(std::string name, void (T::*fn)(int)) {
    return AddOp(std::move(name), OpArgKind::kInt,
                 [fn](Component& c, const MessageArg& a) { (Self(c).*fn)(detail::ArgAsInt(a)); });
  }
  TypeBuilder& Op(std::string name, void (T::*fn)(float)) {
    return AddOp(std::move(name), OpArgKind::kFloat,
                 [fn](Component& c, const MessageArg& a) { (Self(c).*fn)(detail::ArgAsFloat(a)); });
  }
  TypeBuilder& Op(std::string name, void (T::*fn)(const std::string&)) {
    return AddOp(std::move(name), OpArgKind::kString, [fn](Component& c, const MessageArg& a) {
      (Self(c).*fn)(detail::ArgAsString(a));
    });
  }

  // Adds the fields and operations of a base class (call first in Describe).
  template <class B>
  TypeBuilder& Inherit() {
    static_assert(std::is_base_of_v<B, T>);
    TypeBuilder<B> base(info_);
    B::Describe(base);
    return *this;
  }

 private:
  static T& Self(Component& c) { return static_cast<T&>(c); }

  template <class E>
  static void SetRefType(FieldInfo& f) {
    if constexpr (detail::FieldTraits<E>::kKind == FieldKind::kComponent) {
      using C = typename E::element_type_tag;
      f.refType = C::kTypeName;
      f.accepts = [](const Component& c) { return dynamic_cast<const C*>(&c) != nullptr; };
    }
  }

  TypeBuilder& AddOp(std::string name, OpArgKind kind,
                     std::function<void(Component&, const MessageArg&)> call) {
    for (OpInfo& o : info_.ops) {
      if (o.name == name) {  // a derived class replaces its base's operation
        o = OpInfo{std::move(name), kind, std::move(call)};
        return *this;
      }
    }
    info_.ops.push_back(OpInfo{std::move(name), kind, std::move(call)});
    return *this;
  }

  TypeInfo& info_;
};

template <class T>
const TypeInfo& TypeOf() {
  static const TypeInfo info = [] {
    TypeInfo i;
    i.name = T::kTypeName;
    i.callbacks = detail::CallbacksOf<T>();
    if constexpr (!std::is_abstract_v<T>) {
      i.create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
    }
    TypeBuilder<T> b(i);
    T::Describe(b);
    return i;
  }();
  return info;
}

// Declares a component class's name and type table hook. Put it first in the class body.
#define PF_COMPONENT(Type)                        \
 public:                                          \
  static constexpr const char* kTypeName = #Type; \
  const ::pf::TypeInfo& type() const override {   \
    return ::pf::TypeOf<Type>();                  \
  }                                               \
                                                  \
 private:

}  // namespace pf
