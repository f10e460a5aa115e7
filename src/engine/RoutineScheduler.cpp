/*
 * Drives coroutines from one wait to the next. Start runs a routine to its first suspension,
 * AfterSuspend records what it waits for, and RunPass or RunEndOfFrame later resumes those whose
 * wait is over. A routine that waits for a child is woken by the child's Finish, not by a pass.
 * Ended entries stay in the list, marked finished, until Compact removes them at the end of a
 * pass.
 */
#include "engine/RoutineScheduler.h"

#include <algorithm>
#include <cassert>

#include "engine/Clock.h"

namespace pf {

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : entries_)
    if (e->handle) e->handle.destroy();
}

RoutineScheduler::Entry* RoutineScheduler::Find(RoutineId id) {
  auto it = index_.find(id);
  return it == index_.end() ? nullptr : it->second;
}
const RoutineScheduler::Entry* RoutineScheduler::Find(RoutineId id) const {
  auto it = index_.find(id);
  return it == index_.end() ? nullptr : it->second;
}

RoutineId RoutineScheduler::Start(Component* owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return 0;
  RoutineId id = Add(owner, h, 0);
  Resume(Find(id));
  // An ended entry remains findable until Compact, so the finished flag has to be tested as well
  // as the pointer.
  const Entry* e = Find(id);
  return (e && !e->finished) ? id : 0;
}

RoutineId RoutineScheduler::Add(Component* owner, Routine::Handle h, RoutineId parent) {
  auto e = std::make_unique<Entry>();
  e->id = nextId_++;
  e->owner = owner;
  e->handle = h;
  e->parent = parent;
  RoutineId id = e->id;
  // The raw pointer stays good after the move below, because the entry lives on the heap and just
  // its unique_ptr moves.
  index_[id] = e.get();
  byOwner_[owner].push_back(id);
  entries_.push_back(std::move(e));
  return id;
}

void RoutineScheduler::Resume(Entry* e) {
  if (!e || e->finished || e->running) return;
  e->running = true;
  // While depth_ is above zero Compact does nothing, so a pass run from inside a routine cannot
  // erase entries still in use.
  ++depth_;
  e->handle.resume();  // entries_ may grow meanwhile; the entry itself is stable (unique_ptr)
  --depth_;
  e->running = false;
  if (e->finished) {  // stopped from inside itself
    Kill(*e);
    return;
  }
  if (e->handle.done()) {
    Finish(*e);
    return;
  }
  AfterSuspend(*e);
}

void RoutineScheduler::AfterSuspend(Entry& e) {
  auto& p = e.handle.promise();
  e.wait = p.wait;
  // Stamps the wait with the current pass, which Ready compares to hold the routine back until a
  // later one.
  e.suspendPass = pass_;
  switch (p.wait) {
    case WaitKind::kGameSeconds:
      e.due = clock_.time() + p.seconds;
      break;
    case WaitKind::kRealSeconds:
      e.due = clock_.realtimeSinceStartup() + p.seconds;
      break;
    case WaitKind::kNextFrame:
    case WaitKind::kEndOfFrame:
      // A next-frame wait begun in frame 7 is ready from frame 8.
      e.readyFrame = clock_.frameCount() + (p.wait == WaitKind::kNextFrame ? 1 : 0);
      break;
    case WaitKind::kChild: {
      Routine::Handle child = std::exchange(p.child, {});
      RoutineId parentId = e.id;
      // The child gets the same owner, so StopAll ends both.
      RoutineId childId = Add(e.owner, child, parentId);
      // Must be set before the child runs: the child may finish at once, and Finish then clears
      // this link and resumes the parent.
      Find(parentId)->child = childId;
      Resume(Find(childId));
      break;
    }
    case WaitKind::kUntil:
    case WaitKind::kNone:
      break;
  }
}

void RoutineScheduler::Finish(Entry& e) {
  // The parent continues immediately when its child ends, without waiting for another pass.
  RoutineId parent = e.parent;
  Kill(e);
  if (parent) {
    Entry* p = Find(parent);
    if (p && !p->finished) {
      p->child = 0;
      Resume(p);
    }
  }
}

void RoutineScheduler::Kill(Entry& e) {
  e.finished = true;
  // A running frame cannot be destroyed; Resume sees the flag after suspension and calls Kill
  // again.
  if (e.running) return;  // destroyed once it suspends
  if (e.handle) {
    e.handle.destroy();
    e.handle = {};
  }
  if (e.child) {
    if (Entry* c = Find(e.child)) Kill(*c);
    e.child = 0;
  }
}

void RoutineScheduler::Stop(RoutineId id) {
  if (Entry* e = Find(id)) {
    e->parent = 0;
    Kill(*e);
  }
}

void RoutineScheduler::StopAll(const Component* owner) {
  auto it = byOwner_.find(owner);
  if (it == byOwner_.end()) return;
  // The list is taken out of the map first, so code run by a frame's destruction cannot alter it
  // during the loop.
  std::vector<RoutineId> ids = std::move(it->second);
  byOwner_.erase(it);
  for (RoutineId id : ids)
    if (Entry* e = Find(id); e && !e->finished) {
      e->parent = 0;
      Kill(*e);
    }
}

bool RoutineScheduler::Ready(const Entry& e) const {
  if (e.finished || e.running || e.child) return false;
  switch (e.wait) {
    case WaitKind::kNextFrame:
      return clock_.frameCount() >= e.readyFrame && e.suspendPass != pass_;
    case WaitKind::kGameSeconds:
      // The small tolerance absorbs rounding in summed frame times, which could otherwise delay a
      // wait by a frame.
      return clock_.time() + 1e-9 >= e.due && e.suspendPass != pass_;
    case WaitKind::kRealSeconds:
      return clock_.realtimeSinceStartup() + 1e-9 >= e.due && e.suspendPass != pass_;
    case WaitKind::kUntil: {
      if (e.suspendPass == pass_) return false;
      auto& until = e.handle.promise().until;
      // An empty condition counts as met.
      return !until || until();
    }
    case WaitKind::kNone:
      return e.suspendPass != pass_;
    case WaitKind::kEndOfFrame:
    case WaitKind::kChild:
      return false;
  }
  return false;
}

void RoutineScheduler::RunPass() {
  ++pass_;
  // The count is fixed beforehand, so routines started during the pass are not visited; indexing
  // stays valid when the vector grows.
  size_t n = entries_.size();
  for (size_t i = 0; i < n && i < entries_.size(); ++i) {
    Entry& e = *entries_[i];
    if (Ready(e)) Resume(&e);
  }
  Compact();
}

void RoutineScheduler::RunEndOfFrame() {
  // A new pass number lets a routine that began an end-of-frame wait in the preceding RunPass
  // resume here, while one that waits again here is held until the next call.
  ++pass_;
  size_t n = entries_.size();
  for (size_t i = 0; i < n && i < entries_.size(); ++i) {
    Entry& e = *entries_[i];
    if (!e.finished && !e.running && !e.child && e.wait == WaitKind::kEndOfFrame &&
        e.suspendPass != pass_)
      Resume(&e);
  }
  Compact();
}

void RoutineScheduler::Compact() {
  if (depth_ > 0) return;
  std::erase_if(entries_, [this](const std::unique_ptr<Entry>& e) {
    // A finished entry that still has its handle is one whose frame is running.
    if (!e->finished || e->handle) return false;
    index_.erase(e->id);
    // StopAll may already have removed the owner's list.
    if (auto it = byOwner_.find(e->owner); it != byOwner_.end()) {
      std::erase(it->second, e->id);
      if (it->second.empty()) byOwner_.erase(it);
    }
    return true;
  });
}

size_t RoutineScheduler::activeCount() const {
  return static_cast<size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->finished; }));
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
  // A suspended routine counts as running too.
  const Entry* e = Find(id);
  return e && !e->finished;
}

}  // namespace pf
