// The world's object pool: creating, joining, activating, reparenting, destroying and freeing.
#include <algorithm>
#include <atomic>
#include <cassert>

#include "engine/World.h"
#include "platform/Log.h"

namespace pf {

namespace {
// Counted for the whole process, not per world: a component handle kept from an earlier world (a
// static registration left by a test or a fresh scripted run) then matches no component of the
// next world, where the same object slot may hold a component of another type.
uint32_t NextComponentSerial() {
  static std::atomic<uint32_t> next{1};
  return next++;
}
// Slot generations come from one process-wide count for the same reason: an object handle kept
// from an earlier world must not name the object that the next world put in the same slot.
uint32_t NextGeneration() {
  static std::atomic<uint32_t> next{1};
  uint32_t g = next++;
  return g != 0 ? g : next++;
}
}  // namespace

ObjectHandle World::CreateObject(std::string name, ObjectHandle parent) {
  uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
    slots_.back().generation = NextGeneration();
  }
  Slot& s = slots_[index];
  s.object = std::make_unique<GameObject>(std::move(name));
  GameObject& o = *s.object;
  o.handle_ = ObjectHandle(index, s.generation);
  o.creationOrder_ = nextCreationOrder_++;
  o.sceneIndex_ = buildingScene_ != -2 ? buildingScene_ : activeScene_;
  ++liveObjects_;
  rootsDirty_ = true;
  GameObject* p = Resolve(parent);
  if (p) {
    o.parent_ = parent;
    p->children_.push_back(o.handle_);
    o.sceneIndex_ = p->sceneIndex_;
  }
  if (buildDepth_ > 0) {
    // A new root of this build: a true root, or a copy placed under an object already joined.
    if (!p || p->joined_) building_.push_back(o.handle_);
  } else if (!p || p->joined_) {
    o.joined_ = true;
    o.activeInHierarchy_ = o.activeSelf_ && (!p || p->activeInHierarchy_);
  }
  return o.handle_;
}

Component* World::AddComponent(GameObject& o, std::unique_ptr<Component> c) {
  assert(c && "AddComponent: null component");
  Component* raw = c.get();
  raw->object_ = o.handle_;
  raw->serial_ = NextComponentSerial();
  raw->dead_ = o.dead_;
  o.components_.push_back(std::move(c));
  components_.push_back(raw);
  const uint8_t calls = raw->type().callbacks;
  if (calls & kCallsUpdate) updaters_.push_back(raw);
  if (calls & kCallsLateUpdate) lateUpdaters_.push_back(raw);
  if (calls & kCallsFixedUpdate) fixedUpdaters_.push_back(raw);
  if (calls & kCallsOnGUI) guiUsers_.push_back(raw);
  auto [cls, added] = classIndex_.try_emplace(&raw->type(), byClass_.size());
  if (added) byClass_.emplace_back();
  byClass_[cls->second].push_back(raw);
  ++classJoins_;
  if (o.joined_ && o.activeInHierarchy_ && !o.dead_) {
    raw->awoken_ = true;
    raw->Awake();
    if (raw->enabled_ && !raw->dead_ && o.activeInHierarchy_) EnableComponent(*raw);
  }
  return raw;
}

void World::BeginBuild() {
  ++buildDepth_;
}

void World::EndBuild() {
  assert(buildDepth_ > 0 && "EndBuild without BeginBuild");
  if (--buildDepth_ > 0) return;
  std::vector<ObjectHandle> roots;
  roots.swap(building_);
  for (ObjectHandle h : roots)
    if (GameObject* o = Resolve(h)) Join(*o);
}

void World::Join(GameObject& root) {
  // Mark the whole tree joined with its activity first, so Awake sees a consistent hierarchy.
  std::vector<GameObject*> on, off;
  GameObject* p = Resolve(root.parent_);
  RecomputeActive(root, !p || p->activeInHierarchy_, on, off);
  std::vector<ObjectHandle> order;
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->joined_ = true;
    order.push_back(o->handle_);
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
      if (GameObject* ch = Resolve(*it)) stack.push_back(ch);
  }
  for (ObjectHandle h : order)
    if (GameObject* o = Resolve(h); o && o->activeInHierarchy_ && !o->dead_) ActivateTree(*o);
}

void World::RecomputeActive(GameObject& o, bool parentActive, std::vector<GameObject*>& on,
                            std::vector<GameObject*>& off) {
  bool now = parentActive && o.activeSelf_;
  if (now != o.activeInHierarchy_) (now ? on : off).push_back(&o);
  o.activeInHierarchy_ = now;
  for (ObjectHandle ch : o.children_)
    if (GameObject* c = Resolve(ch)) RecomputeActive(*c, now, on, off);
}

// Callbacks of one object that is now active in the hierarchy (not its children).
void World::ActivateTree(GameObject& o) {
  ObjectHandle h = o.handle_;
  for (size_t i = 0; i < o.components_.size(); ++i) {
    GameObject* self = Resolve(h);
    if (!self || !self->activeInHierarchy_ || self->dead_) return;
    Component& c = *self->components_[i];
    if (c.dead_) continue;
    if (!c.awoken_) {
      c.awoken_ = true;
      c.Awake();
    }
    if (c.enabled_ && !c.dead_ && self->activeInHierarchy_) EnableComponent(c);
  }
}

void World::DeactivateTree(GameObject& o) {
  for (auto& c : o.components_) {
    if (c->live_) DisableComponent(*c);
    routines_.StopAll(c.get());
  }
}

void World::EnableComponent(Component& c) {
  if (c.live_) return;
  c.live_ = true;
  if (!c.started_) pendingStart_.push_back(&c);
  c.OnEnable();
}

void World::DisableComponent(Component& c) {
  if (!c.live_) return;
  c.live_ = false;
  c.OnDisable();
}

void World::SetActive(GameObject& o, bool active) {
  if (o.activeSelf_ == active) return;
  o.activeSelf_ = active;
  if (!o.joined_) return;
  std::vector<GameObject*> on, off;
  GameObject* p = Resolve(o.parent_);
  RecomputeActive(o, !p || p->activeInHierarchy_, on, off);
  std::vector<ObjectHandle> onH, offH;
  for (GameObject* g : on) onH.push_back(g->handle_);
  for (GameObject* g : off) offH.push_back(g->handle_);
  for (ObjectHandle h : offH)
    if (GameObject* g = Resolve(h)) DeactivateTree(*g);
  for (ObjectHandle h : onH)
    if (GameObject* g = Resolve(h); g && g->activeInHierarchy_ && !g->dead_) ActivateTree(*g);
}

void World::SetEnabled(Component& c, bool enabled) {
  if (c.enabled_ == enabled) return;
  c.enabled_ = enabled;
  GameObject* o = Resolve(c.object_);
  if (!o || !o->joined_ || !o->activeInHierarchy_ || c.dead_) return;
  if (enabled) {
    if (!c.awoken_) {
      c.awoken_ = true;
      c.Awake();
    }
    if (c.enabled_) EnableComponent(c);
  } else {
    DisableComponent(c);
  }
}

void World::SetParent(GameObject& o, ObjectHandle parent, bool worldPositionStays) {
  GameObject* np = Resolve(parent);
  for (GameObject* a = np; a; a = Resolve(a->parent_))
    if (a == &o) {
      log::Error("SetParent: an object cannot become a child of itself or its descendant");
      return;
    }
  Vec3 pos = o.position();
  Quat rot = o.rotation();
  Vec3 scale = o.lossyScale();
  Unlink(o);
  o.parent_ = np ? parent : ObjectHandle();
  rootsDirty_ = true;
  if (np) {
    np->children_.push_back(o.handle_);
    if (o.sceneIndex_ != -1 || np->sceneIndex_ == -1) o.sceneIndex_ = np->sceneIndex_;
  }
  if (worldPositionStays) {
    o.SetPosition(pos);
    o.SetRotation(rot);
    Vec3 ps = np ? np->lossyScale() : Vec3::One();
    o.localScale_ = {ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                     ps.z != 0 ? scale.z / ps.z : scale.z};
  }
  o.Moved();
  if (!o.joined_) return;
  if (np && !np->joined_) return;
  std::vector<GameObject*> on, off;
  RecomputeActive(o, !np || np->activeInHierarchy_, on, off);
  for (GameObject* g : off) DeactivateTree(*g);
  for (GameObject* g : on) ActivateTree(*g);
}

void World::Unlink(GameObject& o) {
  if (GameObject* p = Resolve(o.parent_)) std::erase(p->children_, o.handle_);
  o.parent_ = {};
  rootsDirty_ = true;
}

const std::vector<ObjectHandle>& World::RootsView() const {
  if (!rootsDirty_) return roots_;
  std::vector<const GameObject*> roots;
  for (const Slot& s : slots_)
    if (s.object && !Resolve(s.object->parent_)) roots.push_back(s.object.get());
  std::sort(roots.begin(), roots.end(), [](const GameObject* a, const GameObject* b) {
    return a->creationOrder_ < b->creationOrder_;
  });
  roots_.clear();
  for (const GameObject* o : roots) roots_.push_back(o->handle_);
  rootsDirty_ = false;
  return roots_;
}

void World::TakeMoved(std::vector<ObjectHandle>& out) {
  out.clear();
  out.swap(moved_);
  for (ObjectHandle h : out)
    if (GameObject* o = Resolve(h)) o->moveNoted_ = false;
}

void World::ForEachComponent(const std::function<bool(Component&)>& fn, bool includeInactive) {
  size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (!c || c->dead_) continue;
    if (!includeInactive) {
      GameObject* o = Resolve(c->object_);
      if (!o || !o->activeInHierarchy_ || !o->joined_) continue;
    }
    if (!fn(*c)) return;
  }
}

namespace {
// The class of a byClass_ list is asked of its first component still there.
const Component* FirstOf(const std::vector<Component*>& list) {
  auto first = std::find_if(list.begin(), list.end(), [](Component* c) { return c != nullptr; });
  return first != list.end() ? *first : nullptr;
}
}  // namespace

void World::MatchingClasses(const std::function<bool(const Component&)>& classMatches,
                            const void* classKey, std::vector<size_t>& lists) {
  if (!classKey) {
    for (size_t l = 0; l < byClass_.size(); ++l)
      if (const Component* c = FirstOf(byClass_[l]); c && classMatches(*c)) lists.push_back(l);
    return;
  }
  ClassMemo& memo = classMemo_[classKey];
  for (; memo.seen < byClass_.size(); ++memo.seen) memo.unknown.push_back(memo.seen);
  // A list with no component to ask of gets one only when a component joins: with none joined
  // since the last look, none of those lists can be told yet.
  if (memo.joinsSeen != classJoins_) {
    memo.joinsSeen = classJoins_;
    std::erase_if(memo.unknown, [&](size_t l) {
      const Component* c = FirstOf(byClass_[l]);
      if (!c) return false;
      if (classMatches(*c))
        memo.yes.insert(std::upper_bound(memo.yes.begin(), memo.yes.end(), l), l);
      return true;
    });
  }
  for (size_t l : memo.yes)
    if (FirstOf(byClass_[l])) lists.push_back(l);
}

void World::ForEachComponentOfClass(const std::function<bool(const Component&)>& classMatches,
                                    const std::function<bool(Component&)>& fn, bool includeInactive,
                                    const void* classKey) {
  // Places (class list, index) rather than pointers: a callback may free or add components, and
  // the lists are only compacted at the end of a frame.
  struct Place {
    uint32_t serial;
    size_t list, index;
  };
  std::vector<Place> places;
  std::vector<size_t> lists;
  MatchingClasses(classMatches, classKey, lists);
  // False once fn asked to stop.
  auto visit = [&](Component* c) {
    if (!c || c->dead_) return true;
    if (!includeInactive) {
      GameObject* o = Resolve(c->object_);
      if (!o || !o->activeInHierarchy_ || !o->joined_) return true;
    }
    return fn(*c);
  };
  if (lists.size() == 1) {
    // Bounded like ForEachComponent: components added meanwhile are not visited. Indexed afresh
    // each time: a component of a new class added by fn grows byClass_ and moves its lists.
    const size_t l = lists[0];
    for (size_t i = 0, n = byClass_[l].size(); i < n && i < byClass_[l].size(); ++i)
      if (!visit(byClass_[l][i])) return;
    return;
  }
  // A base class asked for: the classes' lists merged back into join order, which serials follow.
  for (size_t l : lists)
    for (size_t i = 0; i < byClass_[l].size(); ++i)
      if (const Component* c = byClass_[l][i]) places.push_back({c->serial(), l, i});
  std::sort(places.begin(), places.end(),
            [](const Place& a, const Place& b) { return a.serial < b.serial; });
  for (const Place& at : places)
    if (!visit(byClass_[at.list][at.index])) return;
}

void World::Destroy(ObjectHandle h, float delaySeconds) {
  GameObject* o = Resolve(h);
  if (!o) return;
  if (delaySeconds > 0) {
    delayed_.push_back({h, clock_.time() + delaySeconds});
    return;
  }
  if (o->dead_) return;
  MarkDead(*o);
  marked_.push_back(h);
}

void World::MarkDead(GameObject& o) {
  o.dead_ = true;
  for (auto& c : o.components_) {
    c->dead_ = true;
    routines_.StopAll(c.get());
  }
  for (ObjectHandle ch : o.children_)
    if (GameObject* c = Resolve(ch)) MarkDead(*c);
}

void World::FreeMarked() {
  // OnDisable / OnDestroy may destroy more; bounded so a pathological cycle cannot hang a frame.
  for (int round = 0; round < 64 && !marked_.empty(); ++round) {
    std::vector<ObjectHandle> batch;
    batch.swap(marked_);
    for (ObjectHandle h : batch)
      if (GameObject* o = Resolve(h)) {
        Unlink(*o);
        FreeTree(*o);
      }
  }
  if (graveyard_.empty()) return;
  auto freed = [](Component* c) { return c && c->freed_; };
  std::erase_if(pendingStart_, freed);
  ForEachComponentList([&](std::vector<Component*>& list) {
    for (Component*& c : list)
      if (freed(c)) c = nullptr;
  });
  graveyard_.clear();
}

void World::FreeTree(GameObject& o) {
  ObjectHandle h = o.handle_;
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (c.live_) DisableComponent(c);
    if (c.awoken_) c.OnDestroy();
  }
  GameObject* self = Resolve(h);
  if (!self) return;
  std::vector<ObjectHandle> children = self->children_;
  for (ObjectHandle ch : children)
    if (GameObject* c = Resolve(ch)) FreeTree(*c);
  self = Resolve(h);
  if (!self) return;
  for (auto& c : self->components_) {
    routines_.StopAll(c.get());
    c->freed_ = true;
  }
  componentsDirty_ = true;
  rootsDirty_ = true;
  Slot& s = slots_[h.index()];
  // Kept until the lists that point at its components are cleaned (end of FreeMarked).
  graveyard_.push_back(std::move(s.object));
  s.generation = NextGeneration();
  freeSlots_.push_back(h.index());
  --liveObjects_;
}

void World::DontDestroyOnLoad(ObjectHandle h) {
  GameObject* o = Resolve(h);
  if (!o) return;
  while (GameObject* p = Resolve(o->parent_)) o = p;
  std::vector<GameObject*> stack{o};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    g->sceneIndex_ = -1;
    for (ObjectHandle ch : g->children_)
      if (GameObject* c = Resolve(ch)) stack.push_back(c);
  }
}

}  // namespace pf
