/*
 * Implements handle lookup, component state, the transform hierarchy and message delivery for
 * scene objects. Parents and children are held as handles and resolved through the current world
 * at each use, so a link to a vanished object reads as null. World position, rotation and scale
 * are computed by walking up the parents; the world-space setters convert back to local values and
 * then call Moved(). Changes of activity, parent, components and routines are handed on to World.
 */
#include "platform/GameObject.h"

#include <functional>

#include "engine/World.h"
#include "platform/Log.h"

namespace pf {

// With no current world a handle resolves to null, so the getters built on it treat the object as
// having no parent.
GameObject* ObjectHandle::get() const {
  World* w = World::Current();
  return w ? w->Resolve(*this) : nullptr;
}

namespace detail {
Component* ResolveComponent(ObjectHandle object, uint32_t serial) {
  GameObject* o = object.get();
  // Serial 0 stands for no component and is refused before the scan.
  if (!o || serial == 0) return nullptr;
  for (const auto& c : o->components())
    if (c->serial() == serial) return c.get();
  return nullptr;
}
}  // namespace detail

GameObject& Component::object() const {
  GameObject* o = object_.get();
  assert(o && "Component::object(): the component's object is gone");
  return *o;
}

void Component::SetEnabled(bool enabled) {
  World::Get().SetEnabled(*this, enabled);
}

bool Component::isActiveAndEnabled() const {
  GameObject* o = object_.get();
  return o && enabled_ && o->activeInHierarchy() && !dead_;
}

// Returns 0 when nothing was started. The routine is filed under this component, the same key
// StopAllRoutines() uses to end it.
RoutineId Component::StartRoutine(Routine routine) {
  if (dead_ || !isActiveAndEnabled()) {
    // As on the phone engine: an inactive component cannot start routines.
    log::Error("Routine not started: object '" +
               (object_.valid() ? object_->name() : std::string("?")) + "' is inactive");
    return 0;
  }
  return World::Get().routines().Start(this, std::move(routine));
}
void Component::StopRoutine(RoutineId id) {
  World::Get().routines().Stop(id);
}
void Component::StopAllRoutines() {
  World::Get().routines().StopAll(this);
}

void GameObject::SetLayer(int layer) {
  // Clamped to 0..31: -1 becomes 0 and 40 becomes 31.
  layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer);
  Moved();
}
// While moveNoted_ is set, further moves return at once, so several changes cost one note. Without
// a world the flag stays as it was, and the next change tries again.
void GameObject::Moved() {
  if (moveNoted_) return;
  if (World* w = World::Current()) moveNoted_ = w->NoteMoved(handle_);
}
void GameObject::SetActive(bool active) {
  World::Get().SetActive(*this, active);
}
void GameObject::SetParent(ObjectHandle parent, bool worldPositionStays) {
  World::Get().SetParent(*this, parent, worldPositionStays);
}

ObjectHandle GameObject::GetChild(size_t index) const {
  return index < children_.size() ? children_[index] : ObjectHandle();
}

// A root and a first child both give 0, so the result alone does not tell them apart.
size_t GameObject::siblingIndex() const {
  GameObject* p = parent_.get();
  if (!p) return 0;
  for (size_t i = 0; i < p->children_.size(); ++i)
    if (p->children_[i] == handle_) return i;
  return 0;
}

// Walks down one level per "/"-separated part and takes the first child whose name matches,
// without going back to try a later child of the same name. An empty path gives this object
// itself.
ObjectHandle GameObject::Find(std::string_view path) const {
  const GameObject* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (ObjectHandle ch : cur->children_)
      if (GameObject* c = ch.get(); c && c->name_ == part) {
        next = c;
        break;
      }
    if (!next) return {};
    cur = next;
    // The npos test is needed: npos + 1 wraps to 0, and substr would return the same path again.
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return cur->handle_;
}

ObjectHandle GameObject::root() const {
  const GameObject* o = this;
  while (GameObject* p = o->parent_.get()) o = p;
  return o->handle_;
}

std::string GameObject::Path() const {
  std::string path = name_;
  for (GameObject* p = parent_.get(); p; p = p->parent_.get()) path = p->name_ + "/" + path;
  return path;
}

Vec3 GameObject::position() const {
  GameObject* p = parent_.get();
  return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void GameObject::SetPosition(Vec3 pos) {
  GameObject* p = parent_.get();
  localPosition_ = p ? p->InverseTransformPoint(pos) : pos;
  Moved();
}

Quat GameObject::rotation() const {
  GameObject* p = parent_.get();
  return p ? (p->rotation() * localRotation_).Normalized() : localRotation_;
}

// World rotation is parent * local, so the local part is the parent's inverse times the wanted
// world rotation. The order of the factors matters.
void GameObject::SetRotation(Quat q) {
  GameObject* p = parent_.get();
  localRotation_ =
      (p ? Quat::Inverse(p->rotation()) * q.Normalized() : q.Normalized()).Normalized();
  Moved();
}

// Multiplies the scales axis by axis up the chain; rotations between the levels are not taken into
// account.
Vec3 GameObject::lossyScale() const {
  GameObject* p = parent_.get();
  return p ? Vec3::Scale(p->lossyScale(), localScale_) : localScale_;
}

// Scales, rotates, then offsets, and lets the parent do the same with the result. With local
// position (1,0,0), scale 2, no rotation and no parent, (1,0,0) becomes (3,0,0).
Vec3 GameObject::TransformPoint(Vec3 local) const {
  Vec3 p = localPosition_ + localRotation_ * Vec3::Scale(localScale_, local);
  GameObject* parent = parent_.get();
  return parent ? parent->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse: the ancestors first, then offset, rotation and scale. In the
// example there, (3,0,0) loses the offset to give (2,0,0), and dividing by 2 gives (1,0,0).
Vec3 GameObject::InverseTransformPoint(Vec3 world) const {
  GameObject* parent = parent_.get();
  Vec3 p = parent ? parent->InverseTransformPoint(world) : world;
  Vec3 v = Quat::Inverse(localRotation_) * (p - localPosition_);
  // An axis scaled to 0 gives 0 instead of dividing by zero; the original coordinate cannot be
  // recovered there.
  auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  return {div(v.x, localScale_.x), div(v.y, localScale_.y), div(v.z, localScale_.z)};
}

void GameObject::LookAt(Vec3 worldTarget, Vec3 worldUp) {
  Vec3 dir = worldTarget - position();
  // A target closer than about 1e-6 units gives no usable direction, so the rotation is kept.
  if (dir.SqrMagnitude() < 1e-12f) return;
  SetRotation(Quat::LookRotation(dir, worldUp));
}

void GameObject::Translate(Vec3 delta, bool worldSpace) {
  SetPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void GameObject::Rotate(Vec3 eulerDegrees, bool worldSpace) {
  Quat r = Quat::Euler(eulerDegrees);
  if (worldSpace) {
    SetRotation(r * rotation());
  } else {
    // A turn about the object's own axes multiplies on the right and needs no parent. It bypasses
    // SetRotation, so Moved() has to be called here.
    localRotation_ = (localRotation_ * r).Normalized();
    Moved();
  }
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  return World::Get().AddComponent(*this, std::move(component));
}

Component* GameObject::GetComponentByName(std::string_view typeName) const {
  for (const auto& c : components_)
    if (c->type().name == typeName) return c.get();
  return nullptr;
}

// Depth first, an object's own components before its children. False from fn ends the whole walk;
// a skipped inactive subtree returns true so that its siblings are still visited. The lists are
// walked directly, so fn must not add or remove components or children.
bool GameObject::VisitTree(bool includeInactive, const std::function<bool(Component&)>& fn) const {
  if (!includeInactive && !activeInHierarchy_) return true;
  for (const auto& c : components_)
    if (!fn(*c)) return false;
  for (ObjectHandle ch : children_)
    if (GameObject* c = ch.get(); c && !c->VisitTree(includeInactive, fn)) return false;
  return true;
}

int GameObject::SendMessage(std::string_view op, const MessageArg& arg) {
  int receivers = 0;
  // Copied up front so that the loop does not touch this object's members once a handler has run.
  ObjectHandle self = handle_;
  // Handlers may add or remove components; walk by serial so nothing dangles.
  std::vector<uint32_t> serials;
  for (const auto& c : components_) serials.push_back(c->serial());
  for (uint32_t s : serials) {
    Component* c = detail::ResolveComponent(self, s);
    // Checked again for each serial, since an earlier handler may have removed or disabled this
    // component. Components added meanwhile are not in the list and miss this message.
    if (!c || c->dead_ || !c->enabled()) continue;
    if (const OpInfo* info = c->type().FindOp(op)) {
      info->call(*c, arg);
      ++receivers;
    }
  }
  return receivers;
}

int GameObject::SendMessageUpwards(std::string_view op, const MessageArg& arg) {
  int receivers = 0;
  std::vector<ObjectHandle> chain;
  // The chain is fixed before the first handler runs, so reparenting in a handler does not change
  // who is asked. Inactive ancestors are passed over without ending the climb.
  for (const GameObject* o = this; o; o = o->parent_.get()) chain.push_back(o->handle_);
  for (ObjectHandle h : chain)
    if (GameObject* o = h.get(); o && o->activeInHierarchy_) receivers += o->SendMessage(op, arg);
  return receivers;
}

}  // namespace pf
