// Copying object trees (templates) and scene loading.
#include <functional>

#include "engine/World.h"
#include "platform/Log.h"

namespace pf {

namespace {

// Copies object trees and swaps scenes, both inside BeginBuild/EndBuild so that callbacks run only
// once the new objects are complete. Instantiate works in two passes: it first creates the objects
// and components, recording each original and its copy in a Remap, then copies the fields and
// redirects references through that table. Scene requests only store an index, which the end of
// the frame hands to PerformSceneLoad; LoadNow calls it directly.
struct Remap {
  std::vector<std::pair<ObjectHandle, ObjectHandle>> objects;
  std::vector<std::pair<RefBase, RefBase>> components;

  // A handle with no entry comes back unchanged: a field naming a child inside the copied tree
  // ends up at the copied child, while one naming an object outside it still points at that same
  // object.
  ObjectHandle Object(ObjectHandle h) const {
    for (const auto& [from, to] : objects)
      if (from == h) return to;
    return h;
  }
  RefBase Component(const RefBase& r) const {
    for (const auto& [from, to] : components)
      if (from == r) return to;
    return r;
  }
};

// The pointers are untyped, so kind must match the real type behind both of them. Only object,
// component and binding values go through the remap; the rest are plain assignments.
void CopyValue(FieldKind kind, void* dst, const void* src, const Remap& remap) {
  switch (kind) {
    case FieldKind::kBool:
      *static_cast<bool*>(dst) = *static_cast<const bool*>(src);
      break;
    case FieldKind::kInt:
      *static_cast<int*>(dst) = *static_cast<const int*>(src);
      break;
    case FieldKind::kFloat:
      *static_cast<float*>(dst) = *static_cast<const float*>(src);
      break;
    case FieldKind::kString:
      *static_cast<std::string*>(dst) = *static_cast<const std::string*>(src);
      break;
    case FieldKind::kVec2:
      *static_cast<Vec2*>(dst) = *static_cast<const Vec2*>(src);
      break;
    case FieldKind::kVec3:
      *static_cast<Vec3*>(dst) = *static_cast<const Vec3*>(src);
      break;
    case FieldKind::kQuat:
      *static_cast<Quat*>(dst) = *static_cast<const Quat*>(src);
      break;
    case FieldKind::kColor:
      *static_cast<Color*>(dst) = *static_cast<const Color*>(src);
      break;
    case FieldKind::kObject:
      *static_cast<ObjectHandle*>(dst) = remap.Object(*static_cast<const ObjectHandle*>(src));
      break;
    case FieldKind::kComponent:
      *static_cast<RefBase*>(dst) = remap.Component(*static_cast<const RefBase*>(src));
      break;
    case FieldKind::kBinding: {
      auto& d = *static_cast<EventBinding*>(dst);
      d = *static_cast<const EventBinding*>(src);
      d.target = remap.Object(d.target);
      break;
    }
  }
}

// Walks dst's field table for both sides, so the two components must be of the same type. Whatever
// the table does not list stays as create() left it.
void CopyAllFields(Component& dst, Component& src, const Remap& remap) {
  for (const FieldInfo& f : dst.type().fields) {
    if (f.isList) {
      size_t n = f.size(src);
      // Sized first so that every index in the loop has an element to write to.
      f.resize(dst, n);
      for (size_t i = 0; i < n; ++i) CopyValue(f.kind, f.element(dst, i), f.element(src, i), remap);
    } else {
      CopyValue(f.kind, f.address(dst), f.address(src), remap);
    }
  }
}

}  // namespace

ObjectHandle World::Instantiate(ObjectHandle original, const Vec3* position, const Quat* rotation,
                                ObjectHandle parent, bool keepParent) {
  GameObject* src = Resolve(original);
  if (!src) {
    log::Error("Instantiate: the object to copy does not exist");
    return {};
  }
  // With keepParent the caller's parent argument is ignored.
  if (keepParent) parent = src->parent_ == templateHolder_ ? ObjectHandle() : src->parent_;
  Remap remap;
  std::vector<std::pair<Component*, Component*>> pairs;
  BeginBuild();
  std::function<ObjectHandle(ObjectHandle, ObjectHandle, bool)> copy =
      [&](ObjectHandle from, ObjectHandle under, bool isRoot) -> ObjectHandle {
    GameObject* s = Resolve(from);
    if (!s) return {};
    ObjectHandle h = CreateObject(isRoot ? s->name_ + "(Clone)" : s->name_, under);
    GameObject& d = *Resolve(h);
    d.tag_ = s->tag_;
    d.layer_ = s->layer_;
    d.activeSelf_ = s->activeSelf_;
    d.localPosition_ = s->localPosition_;
    d.localRotation_ = s->localRotation_;
    d.localScale_ = s->localScale_;
    remap.objects.push_back({from, h});
    for (size_t i = 0; i < s->components_.size(); ++i) {
      Component& sc = *s->components_[i];
      // A type without create is left out of the copy and gets no remap entry, so references to
      // such a component keep pointing at the original.
      if (!sc.type().create) continue;
      Component* dc = AddComponent(d, sc.type().create());
      dc->enabled_ = sc.enabled_;
      remap.components.push_back({RefBase{from, sc.serial_}, RefBase{h, dc->serial_}});
      pairs.push_back({dc, &sc});
      s = Resolve(from);
    }
    std::vector<ObjectHandle> kids = s->children_;
    for (ObjectHandle k : kids) copy(k, h, false);
    return h;
  };
  ObjectHandle root = copy(original, Resolve(parent) ? parent : ObjectHandle(), true);
  // Waits until the whole tree exists: a root's field may name a grandchild that is created, and
  // entered in the remap, after the root's own components.
  for (auto& [dst, from] : pairs) CopyAllFields(*dst, *from, remap);
  if (GameObject* r = Resolve(root)) {
    // Example: an original at local (1,0,0) under an unrotated, unscaled parent at (5,0,0) gives a
    // root copy at (6,0,0). Under a parent, the copied local pose stands.
    if (!keepParent && !Resolve(parent)) {
      // A root copy takes the original's world pose unless told otherwise.
      r->localPosition_ = src->position();
      r->localRotation_ = src->rotation();
      r->Moved();
    }
    if (position) r->SetPosition(*position);
    if (rotation) r->SetRotation(*rotation);
  }
  // Awake runs from here, after fields and pose are set; inside an outer build it waits for that
  // build's end.
  EndBuild();
  return root;
}

// An entry with the same build index is replaced in place, so an index occurs once in the list.
void World::AddScene(SceneEntry entry) {
  for (SceneEntry& e : scenes_)
    if (e.buildIndex == entry.buildIndex) {
      e = std::move(entry);
      return;
    }
  scenes_.push_back(std::move(entry));
}

bool World::RequestLoad(int buildIndex) {
  for (const SceneEntry& e : scenes_)
    if (e.buildIndex == buildIndex) {
      // One slot: a later request in the same frame overwrites this one, while a failed request
      // leaves it alone.
      pendingLoad_ = buildIndex;
      return true;
    }
  log::Error("Scene with build index " + std::to_string(buildIndex) + " is not in the build");
  return false;
}

bool World::RequestLoad(std::string_view name) {
  for (const SceneEntry& e : scenes_)
    if (e.name == name) {
      // Stored as an index; if several entries share a name, the first one added wins.
      pendingLoad_ = e.buildIndex;
      return true;
    }
  log::Error("Scene '" + std::string(name) + "' is not in the build");
  return false;
}

bool World::LoadNow(int buildIndex) {
  for (const SceneEntry& e : scenes_)
    if (e.buildIndex == buildIndex) {
      return PerformSceneLoad(buildIndex);
    }
  log::Error("Scene with build index " + std::to_string(buildIndex) + " is not in the build");
  return false;
}

// Empty when no entry carries the active index.
std::string World::activeSceneName() const {
  for (const SceneEntry& e : scenes_)
    if (e.buildIndex == activeScene_) return e.name;
  return {};
}

bool World::PerformSceneLoad(int buildIndex) {
  const SceneEntry* entry = nullptr;
  for (const SceneEntry& e : scenes_)
    if (e.buildIndex == buildIndex) entry = &e;
  if (!entry) return false;
  // Index -1 marks the roots that survive: those passed to DontDestroyOnLoad, and those created
  // before the first load, when activeScene_ is still -1.
  for (ObjectHandle h : Roots())
    if (GameObject* o = Resolve(h); o && o->sceneIndex_ != -1) Destroy(h, 0);
  // Freed before activeScene_ changes, so OnDisable and OnDestroy still see the old scene as
  // active and run before anything new is built.
  FreeMarked();
  std::erase_if(delayed_, [](const DelayedDestroy& d) { return !d.object.valid(); });
  activeScene_ = buildIndex;
  buildingScene_ = buildIndex;
  // The entry list may change while building.
  std::function<bool()> build = entry->build;
  std::string name = entry->name;
  BeginBuild();
  // An entry without a build function counts as a successful, empty scene.
  bool ok = build ? build() : true;
  // Also runs after a failed build: it balances BeginBuild, and whatever was created still joins.
  // The new scene stays active and the load is counted either way.
  EndBuild();
  buildingScene_ = -2;
  ++sceneLoads_;
  if (!ok) log::Error("Scene '" + name + "' could not be built");
  return ok;
}

}  // namespace pf
